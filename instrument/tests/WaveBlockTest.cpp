// The generator waveform block: formatters, header, packing, write and commit.
#include "LinkFixture.h"

#include "instrument/LinkMessages.h"
#include "instrument/UsbCutFrame.h"
#include "platform/afx/tests/TempFolder.h"
#include "waveform/WaveCollections.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

CWaveData Wave(std::vector<float> samples, double vpp = 2, int vppunit = 0, double offset = 0,
               int offsetunit = 0) {
  CWaveData w;
  w.freq = 1;
  w.frequnit = 3;
  w.vpp = vpp;
  w.vppunit = vppunit;
  w.offset = offset;
  w.offsetunit = offsetunit;
  w.samplecount = static_cast<int>(samples.size());
  w.thedata.SetSize(static_cast<unsigned>(samples.size()), TRUE);
  for (std::size_t i = 0; i < samples.size(); ++i) w.thedata[static_cast<unsigned>(i)] = samples[i];
  return w;
}

std::vector<WORD> Codes(const CWaveData& w, const char* tag) {
  std::vector<BYTE> block;
  CString header = "H";
  std::size_t length = CInstrumentLink::PackWaveFrame(header, w, block, tag);
  std::vector<WORD> codes;
  for (std::size_t i = 13; i + 1 < length; i += 2)
    codes.push_back(static_cast<WORD>(block[i] | block[i + 1] << 8));
  return codes;
}

}  // namespace

TEST(WaveBlock, Formatters) {
  EXPECT_EQ(CInstrumentLink::FormatFrequency(2.5, 3), "2500.000000000");
  EXPECT_EQ(CInstrumentLink::FormatFrequency(7, 9), "7.000000000");
  EXPECT_EQ(CInstrumentLink::FormatPeriod(5, 4), "0.000000005");
  EXPECT_EQ(CInstrumentLink::FormatAmplitude(200, 1), "0.200000000");
  EXPECT_EQ(CInstrumentLink::FormatOffset(-50, 1), "-0.050000000");
}

TEST(WaveBlock, HeadersByFamily) {
  g_OutputChannel = 0;
  CWaveData w = Wave(std::vector<float>(16384, 0.0f));
  EXPECT_EQ(CInstrumentLink::BuildWaveHeader("M50", "ramp", w, "USBTMCKRV1000X"),
            "C1:WVDT "
            "WVNM,ramp,TYPE,5,LENGTH,32KB,FREQ,1000.000000000,AMPL,2.000000000,OFST,0.000000000,"
            "PHASE,0.000000000,WAVEDATA,");
  EXPECT_EQ(CInstrumentLink::BuildWaveHeader("M50", "ramp", w, "USBTMCKRV1000").Left(36),
            "C1:WVDT M50,WVNM,ramp,TYPE,5,LENGTH,");
  g_OutputChannel = 1;
  EXPECT_EQ(CInstrumentLink::BuildWaveHeader("", "r", w, "USBKRV1000").Left(17),
            "C2:WVDT ,WVNM,r,T");
  g_OutputChannel = 0;
  struct Row {
    int n;
    const char* length;
  };
  for (Row r : {Row{16384, "LENGTH,32KB,"}, Row{1000, "LENGTH,1KB,"}, Row{100, "LENGTH,0KB,"},
                Row{512, "LENGTH,1KB,"}, Row{8388608, "LENGTH,16384KB,"}}) {
    w.samplecount = r.n;
    EXPECT_GE(CInstrumentLink::BuildWaveHeader("M1", "a", w, "USBTMCKRV5000").Find(r.length), 0)
        << r.n;
  }
}

TEST(WaveBlock, CodesClampAtFullScale) {
  CWaveData w = Wave({1.0f, 0.5f, 0.0f, -0.5f, -1.0f, 1.01f, -1.01f, 40.0f});
  EXPECT_EQ(Codes(w, "USBTMCKRV1000X"),
            (std::vector<WORD>{0x7FFE, 0x3FFE, 0, 0xC000, 0x8000, 0x7FFE, 0x8000, 0x7FFE}));
  EXPECT_EQ(Codes(w, "USBTMCKRV1000"),
            (std::vector<WORD>{0x1FFF, 0x0FFF, 0, 0x3000, 0x2000, 0x1FFF, 0x2000, 0x1FFF}));
  // Offset in the amplitude's unit: 500 mVpp with 0.1 V offset works in mV.
  CWaveData mv = Wave({350.0f, 100.0f}, 500, 1, 0.1, 0);
  EXPECT_EQ(Codes(mv, "USBTMCKRV1000X"), (std::vector<WORD>{0x7FFE, 0}));
  CWaveData flat = Wave({1.0f}, 0);  // zero amplitude: code 0, no division
  EXPECT_EQ(Codes(flat, "USBTMCKRV1000X"), (std::vector<WORD>{0}));
  // A sample that is not a number, or infinite, packs as 0, not as full scale.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  CWaveData odd = Wave({std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 0.25f});
  EXPECT_EQ(Codes(odd, "USBTMCKRV1000X"), (std::vector<WORD>{0, 0, 0, 0x1FFE}));
  EXPECT_EQ(Codes(odd, "USBTMCKRV1000"), (std::vector<WORD>{0, 0, 0, 0x07FF}));
  CWaveData longer = Wave({1.0f, 1.0f, 1.0f});
  longer.samplecount = 2;
  EXPECT_EQ(Codes(longer, "USBTMCKRV1000X").size(), 2u);
  longer.samplecount = 4;
  EXPECT_EQ(Codes(longer, "USBTMCKRV1000X"), (std::vector<WORD>{0x7FFE, 0x7FFE, 0x7FFE, 0}));
  EXPECT_EQ(g_TransferPoints, 4);
  EXPECT_EQ(g_TransferBytes, 8);
}

// A long record is packed in pieces at once: every code still lands in its
// own place, to the last one. Each sample sits half a step inside its code,
// so the expected code (one below the truncated quotient) is plain.
TEST(WaveBlock, LongRecordsPackEveryCodeInPlace) {
  constexpr std::size_t kCount = (std::size_t{3} << 20) + 5;
  std::vector<float> samples(kCount);
  std::vector<WORD> expected(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    const int v = static_cast<int>((i * 7919) % 65535) - 32767;  // -32767 ... 32767
    const double inside = v > 0 ? 0.5 : v < 0 ? -0.5 : 0.0;
    samples[i] = static_cast<float>((v + inside) / 32767.5);
    expected[i] = static_cast<WORD>(v == 0 ? 0 : v - 1);
  }
  const CWaveData w = Wave(samples);
  EXPECT_EQ(Codes(w, "USBTMCKRV1000X"), expected);
  for (WORD& code : expected) code = static_cast<WORD>(code >> 2);
  EXPECT_EQ(Codes(w, "USBTMCKRV1000"), expected);
}

struct WaveWrite : LinkFixture {
  // Serves `gen` over VXI-11 with the shortest time-out and `faults` on, and
  // sends `wave` as "first", which the instrument leaves unanswered: the send
  // fails timed out, says `said` alone and lets the link go.
  void SendUnanswered(const std::shared_ptr<sim::SimGenerator>& gen, const sim::SimFaults& faults,
                      const CWaveData& wave, const char* tag, const std::string& said) {
    ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, 1u << 20));
    ASSERT_EQ(viSetAttribute(g_VisaInstrument, VI_ATTR_TMO_VALUE, 1), VI_SUCCESS);
    gen->SetFaults(faults);
    messages.clear();
    EXPECT_FALSE(link.WriteWaveRecord("M50", wave, "first", tag));
    EXPECT_EQ(g_VisaStatus, VI_ERROR_TMO);
    EXPECT_EQ(messages, std::vector<std::string>{said});
    EXPECT_EQ(vxi11->Settle(0, std::chrono::seconds(30)).links, 0u);  // the old link is let go
  }
};

TEST_F(WaveWrite, VisaBlockAndCommitByFamily) {
  for (const char* model : {"KRV1000X", "KRV1000"}) {
    auto gen = Generator(model);
    ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, 4096));
    std::vector<float> samples(5000);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<float>(i % 200) / 100 - 1;
    CWaveData w = Wave(samples);
    CString tag = CString("USBTMC") + model;
    clock.Clear();
    ASSERT_TRUE(link.WriteWaveRecord("M50", w, "wave%1", tag));
    std::string key = std::string(model) == "KRV1000X" ? "wave%1" : "M50";
    auto slot = gen->Slot(key);
    ASSERT_TRUE(slot);
    std::vector<WORD> expected = Codes(w, tag);
    ASSERT_EQ(slot->data.size(), 2 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(slot->data[2 * i] | slot->data[2 * i + 1] << 8, expected[i]) << i;
    EXPECT_EQ(gen->LastCommit(), std::string(model) == "KRV1000X" ? "wave%1" : "50");
    EXPECT_EQ(Pauses(), std::vector<DWORD>{200});
  }
}

TEST_F(WaveWrite, RawUsbPaddedFrameThenIndexCommit) {
  auto gen = Generator("KRV2000");
  usbDriver->Attach(gen);
  link.SelectUsbDevice(0);
  CWaveData w = Wave(std::vector<float>(16384, 0.25f));
  ASSERT_TRUE(link.WriteWaveRecord("M52", w, "abc", "USBKRV1000"));
  EXPECT_EQ(gen->Log().back(), "C1:ARWV INDEX, 52");  // by index over raw USB, every family
  EXPECT_EQ(gen->Slot("abc")->data.size(), 32768u);
  EXPECT_TRUE(Pauses().empty());
}

TEST_F(WaveWrite, PaddingToSixtyFourBytes) {
  auto gen = Generator("KRV1000");
  usbDriver->Attach(gen);
  link.SelectUsbDevice(0);
  struct Row {
    std::size_t frame, written;
  };
  for (Row r : {Row{32930, 32960}, Row{33024, 33024}}) {
    const sim::Bytes frame = sim::MakeFrame(sim::Bytes(r.frame - 12, 'x'), 1);
    EXPECT_TRUE(link.WriteUsbPadded(frame.data(), frame.size()));
    EXPECT_EQ(usbDriver->LastWriteCount(), r.written);
  }
  EXPECT_EQ(usbDriver->BadFramesReceived(), 0);  // the length field bounds the padded frame
}

TEST_F(WaveWrite, RefusalsWriteNothing) {
  auto gen = Generator("KRV1000");
  usbDriver->Attach(gen);
  link.SelectUsbDevice(0);
  CWaveData w = Wave({0.5f});
  for (const char* name : {"a,b", "tab\tname", "nl\n"}) {
    EXPECT_FALSE(link.WriteWaveRecord("M50", w, name, "USBKRV1000"));
  }
  w.samplecount = 20971500;  // the block would not fit the transfer buffer
  EXPECT_FALSE(link.WriteWaveRecord("M50", w, "big", "USBKRV1000"));
  EXPECT_EQ(messages.size(), 4u);
  EXPECT_FALSE(link.WriteWaveRecord("M50", w, "x", "LAN"));
  EXPECT_TRUE(gen->Log().empty());
  EXPECT_FALSE(link.WriteWaveToGenerator("M50", -1, "x", "USBKRV1000"));
  EXPECT_TRUE(Aborts([&] { link.WriteWaveToGenerator("M50", 5, "x", "USBKRV1000"); }));
}

// A raw-USB write the driver refuses, or takes only in part (a time-out part
// way), is reported and nothing is committed after it.
TEST_F(WaveWrite, FailedRawUsbWritesAreReportedAndNotCommitted) {
  struct Row {
    const char* fault;
    const char* message;
    std::size_t logged;  // messages that reached the instrument
  };
  for (Row r : {Row{"refuse-write", "text 301", 1}, Row{"partial-usb-write", "text 605", 0}}) {
    auto gen = Generator("KRV1000");
    usbDriver = std::make_shared<sim::FakeRawUsbDriver>();
    usbDriver->Attach(gen);
    rawusb::SetRawUsbDriver(usbDriver);
    link.SelectUsbDevice(0);
    sim::SimFaults f;
    ASSERT_TRUE(sim::SetFaultByName(f, r.fault));
    gen->SetFaults(f);
    messages.clear();
    EXPECT_FALSE(
        link.WriteWaveRecord("M50", Wave(std::vector<float>(16384, 0.25f)), "w", "USBKRV1000"))
        << r.fault;
    EXPECT_EQ(messages, std::vector<std::string>{r.message}) << r.fault;
    EXPECT_EQ(gen->Log().size(), r.logged) << r.fault;
    EXPECT_EQ(gen->LastCommit(), "") << r.fault;
  }
  // The partial count is said: the frame of 12 + 137 header bytes and
  // 32,768 bytes of codes is padded to 32,960.
  fake.SetText(
      605, "The instrument took only ## of the @@ bytes of the waveform; nothing was committed.");
  messages.clear();
  link.WriteWaveRecord("M50", Wave(std::vector<float>(16384, 0.25f)), "w", "USBKRV1000");
  EXPECT_EQ(messages, std::vector<std::string>{"The instrument took only 16384 of the 32960 bytes "
                                               "of the waveform; nothing was committed."});
}

// A raw-USB device reads a frame by the length in its head: after a data
// frame it took only in part, the rest goes as filler it refuses, and the
// next send's frames reach it whole, the waveform stored and committed.
TEST_F(WaveWrite, ARawUsbFrameCutShortIsRefusedWholeAndTheNextSendArrives) {
  auto gen = Generator("KRV1000");
  usbDriver->Attach(gen);
  link.SelectUsbDevice(0);
  sim::SimFaults partial;
  partial.partialUsbWrite = true;
  gen->SetFaults(partial);
  const CWaveData first = Wave(std::vector<float>(16384, 0.25f));
  EXPECT_FALSE(link.WriteWaveRecord("M50", first, "first", "USBKRV1000"));
  EXPECT_EQ(messages, std::vector<std::string>{"text 605"});
  gen->SetFaults({});
  const CWaveData second = Wave(std::vector<float>(16384, 0.5f));
  EXPECT_TRUE(link.WriteWaveRecord("M51", second, "second", "USBKRV1000"));
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(usbDriver->BadFramesReceived(), 1);  // the cut frame, refused whole
  EXPECT_EQ(gen->Log(), (std::vector<std::string>{std::string(CInstrumentLink::BuildWaveHeader(
                                                      "M51", "second", second, "USBKRV1000")) +
                                                      " <32768 bytes>",
                                                  "C1:ARWV INDEX, 51"}));
  ASSERT_TRUE(gen->Slot("M51"));
  const std::vector<WORD> codes = Codes(second, "USBKRV1000");
  ASSERT_EQ(gen->Slot("M51")->data.size(), 2 * codes.size());
  EXPECT_EQ(gen->Slot("M51")->data[0] | gen->Slot("M51")->data[1] << 8, codes[0]);
  EXPECT_EQ(gen->LastCommit(), "51");

  // A commit frame cut after its head: the send is not a send, and the
  // next command arrives whole.
  fake.SetText(603, "an input/output error occurred on the connection to the instrument");
  fake.SetText(694,
               "The waveform was sent, but the instrument did not confirm storing it: ##. It may "
               "not be stored; send it again.");
  sim::SimFaults cut;
  cut.cutCommand = true;
  gen->SetFaults(cut);
  gen->ClearLog();
  messages.clear();
  EXPECT_FALSE(link.WriteWaveRecord("M52", second, "third", "USBKRV1000"));
  EXPECT_EQ(messages,
            std::vector<std::string>{
                "The waveform was sent, but the instrument did not confirm storing it: an "
                "input/output error occurred on the connection to the instrument. It may not be "
                "stored; send it again."});
  gen->SetFaults({});
  EXPECT_TRUE(link.SendUsbCommand("C1:ARWV INDEX, 52"));
  EXPECT_EQ(usbDriver->BadFramesReceived(), 2);
  ASSERT_EQ(gen->Log().size(), 2u);
  EXPECT_EQ(gen->Log()[1], "C1:ARWV INDEX, 52");
  EXPECT_EQ(gen->LastCommit(), "52");
}

// The filler keeps the head's length and spoils the checksum, also where
// the bytes already taken sum to 0; a frame whose padding alone was cut is
// left valid.
TEST(WaveBlock, CutFrameFillerSpoilsOnlyAFrameThatIsNotWhole) {
  // "USB:", length 4, checksum, type 1, then "abcd" and 4 bytes of padding.
  const sim::Bytes frame = [] {
    sim::Bytes f = sim::MakeFrame(Bytes("abcd"), 1);
    f.resize(20, 0);
    return f;
  }();
  auto sum = [&](DWORD sent, const std::vector<BYTE>& filler) {
    unsigned total = 0;
    for (DWORD p = 0; p < 16; ++p) total += p < sent ? frame[p] : filler[p - sent];
    return total % 256;
  };
  struct Row {
    DWORD sent;
    std::vector<BYTE> filler;
  };
  const BYTE s = frame[8];
  for (const Row& r : {Row{6, {0, 0, s, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                       Row{12, {0, 0, 0, 0, 0, 0, 0, 0}}, Row{16, {0, 0, 0, 0}}}) {
    const std::vector<BYTE> filler = linkio::CutFrameFiller(frame.data(), 20, r.sent);
    EXPECT_EQ(filler, r.filler) << r.sent;
    if (r.sent < 16) {
      EXPECT_NE(sum(r.sent, filler), 0u) << r.sent;
    }
  }
  // The head and "ab" sum to 0 mod 256 here: a zero filler would pass.
  sim::Bytes even = frame;
  even[14] = 0;
  even[15] = 0;
  even[8] = 0;
  unsigned partialSum = 0;
  for (int p = 0; p < 14; ++p) partialSum += even[p];
  even[8] = static_cast<BYTE>(256 - partialSum % 256);
  const std::vector<BYTE> filler = linkio::CutFrameFiller(even.data(), 20, 14);
  EXPECT_EQ(filler, (std::vector<BYTE>{1, 0, 0, 0, 0, 0}));
}

TEST_F(WaveWrite, FailedVisaWriteIsReportedAndNotCommitted) {
  auto gen = AttachUsbtmc(Generator("KRV1000X"));
  viOpenDefaultRM(&g_VisaDefaultRM);
  ASSERT_EQ(viOpen(g_VisaDefaultRM, "USB0::0x1234::0x0100::S1::INSTR", 0, 0, &g_VisaInstrument),
            VI_SUCCESS);
  sim::SimFaults f;
  f.refuseWrite = true;
  gen->SetFaults(f);
  EXPECT_FALSE(link.WriteWaveRecord("M50", Wave({0.5f}), "w", "USBTMCKRV1000X"));
  EXPECT_EQ(messages, (std::vector<std::string>{"text 604"}));
  ASSERT_EQ(gen->Log().size(), 2u);  // the refused block, then the clear; no commit
  EXPECT_EQ(gen->Log()[1], "<device clear>");
  EXPECT_EQ(gen->LastCommit(), "");
  EXPECT_TRUE(Pauses().empty());  // no 200 ms wait for a commit that is not sent
}

TEST(WaveBlock, LogTextIsAppended) {
  const TempFolder temp("pelmoran-log");
  const auto& folder = temp.path();
  linkio::AppendLogText(folder.string(), "datawritelog.txt", "one ");
  linkio::AppendLogText(folder.string(), "datawritelog.txt", "two");
  std::ifstream in(folder / "datawritelog.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "one two");
  linkio::AppendLogText((folder / "missing").string(), "datawritelog.txt",
                        "x");  // cannot open: nothing
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

// A block write over VXI-11 that fails after its first piece leaves that
// piece on the instrument: the link clears it before anything else is sent,
// so the next message is a message of its own and the slot keeps its data.
TEST_F(WaveWrite, ABlockWriteBrokenPartWayIsClearedFromTheInstrument) {
  auto gen = Generator("KRV1000");
  ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, 4096));
  const sim::Bytes stored = gen->Slot("M0")->data;
  sim::SimFaults f;
  f.breakBlockWrite = true;
  gen->SetFaults(f);
  EXPECT_FALSE(
      link.WriteWaveRecord("M0", Wave(std::vector<float>(16384, 0.5f)), "w", "USBTMCKRV1000"));
  EXPECT_EQ(messages, std::vector<std::string>{"text 604"});
  gen->SetFaults({});
  char reply[256] = {};
  viPrintf(g_VisaInstrument, "*IDN?\n");
  ASSERT_EQ(viScanf(g_VisaInstrument, "%t", reply), VI_SUCCESS);
  EXPECT_STREQ(reply, "*IDN KALVO,KRV1000,KRG00000001,1.01.01.20\n");
  std::vector<std::string> log = gen->Log();
  ASSERT_EQ(log.size(), 2u);  // the clear, then the query as a message of its own
  EXPECT_EQ(log[0], "<device clear>");
  EXPECT_EQ(gen->Slot("M0")->data, stored);
  EXPECT_EQ(gen->LastCommit(), "");
}

// An instrument that closes the connection, at the first piece of the block
// or part way through it: no clear can reach it, so none is claimed, and the
// message says what the instrument may hold. With the instrument then gone,
// a second send and a read-back cannot connect again: they say so, naming
// its address, and nothing more is claimed of what it holds.
TEST_F(WaveWrite, AnInstrumentThatHangsUpIsAConnectionLost) {
  std::signal(SIGPIPE, SIG_DFL);
  fake.SetText(600, "the connection to the instrument was lost");
  fake.SetText(604,
               "The waveform was not sent: ##. The instrument was cleared; nothing was committed.");
  fake.SetText(690,
               "The waveform was not sent: the connection to the instrument was lost during the "
               "transfer, so it could not be cleared. It may still hold the start of the waveform "
               "as an unfinished command; nothing was committed. Send again to connect anew.");
  fake.SetText(608, "The waveform was not read: ##.");
  fake.SetText(692,
               "the instrument at @@ cannot be reached: the connection to it could not be made");
  fake.SetText(693,
               "The waveform was not sent: the instrument at @@ cannot be reached, the "
               "connection to it could not be made. Nothing went to it; connect it and send "
               "again.");
  struct Row {
    const char* fault;
    std::uint32_t maxRecv;  // the size of the pieces the block goes in
  };
  for (Row r : {Row{"drop-connection", 64u << 20}, Row{"drop-mid-block", 4096}}) {
    auto gen = Generator("KRV1000X");
    ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, r.maxRecv));
    sim::SimFaults f;
    ASSERT_TRUE(sim::SetFaultByName(f, r.fault));
    gen->SetFaults(f);
    messages.clear();
    const CWaveData wave = Wave(std::vector<float>(4000000, 0.5f));
    EXPECT_FALSE(link.WriteWaveRecord("M0", wave, "w", "USBTMCKRV1000X"));
    EXPECT_TRUE(gen->Log().empty()) << r.fault;  // no clear, no commit reached it
    EXPECT_EQ(gen->LastCommit(), "") << r.fault;
    vxi11.reset();  // the instrument is gone
    EXPECT_FALSE(link.WriteWaveRecord("M0", wave, "w", "USBTMCKRV1000X"));
    EXPECT_FALSE(link.ReadWaveFromGenerator("user:w", "USBTMCKRV1000X"));
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "The waveform was not sent: the connection to the instrument was lost during "
                  "the transfer, so it could not be cleared. It may still hold the start of the "
                  "waveform as an unfinished command; nothing was committed. Send again to "
                  "connect anew.",
                  "The waveform was not sent: the instrument at 127.0.0.1 cannot be reached, the "
                  "connection to it could not be made. Nothing went to it; connect it and send "
                  "again.",
                  "The waveform was not read: the instrument at 127.0.0.1 cannot be reached: the "
                  "connection to it could not be made."}))
        << r.fault;
    CloseVxi11();
  }
}

// An instrument that takes the first 12 bytes of the commit command and then
// answers a time-out, over the network and over usbtmc: the send says the
// waveform was not confirmed as stored, and the next send reaches the
// instrument cleared first, each of its messages whole; a VXI-11 write
// counts the bytes the device took before its error.
TEST_F(WaveWrite, ACommitTakenInPartIsReportedAndNeverJoinedByTheNextMessage) {
  fake.SetText(601, "the instrument did not answer in time");
  fake.SetText(694,
               "The waveform was sent, but the instrument did not confirm storing it: ##. It may "
               "not be stored; send it again.");
  const char* const tag = "USBTMCKRV1000X";
  const CWaveData wave = Wave(std::vector<float>(3000, 0.5f));  // codes 0x3FFE: FE 3F
  const std::string block = " <6000 bytes>";
  sim::Bytes codes;
  for (int i = 0; i < 3000; ++i) codes.insert(codes.end(), {0xFE, 0x3F});
  for (const bool network : {true, false}) {
    auto gen = Generator("KRV1000X");
    if (network) {
      ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, 4096));  // the block goes in two pieces
    } else {
      AttachUsbtmc(gen);
      viOpenDefaultRM(&g_VisaDefaultRM);
      ASSERT_EQ(viOpen(g_VisaDefaultRM,
                       ("USB0::0x1234::0x0100::S" + std::to_string(serials) + "::INSTR").c_str(), 0,
                       0, &g_VisaInstrument),
                VI_SUCCESS);
    }
    sim::SimFaults cut;
    cut.cutCommand = true;
    gen->SetFaults(cut);
    messages.clear();
    EXPECT_FALSE(link.WriteWaveRecord("M50", wave, "first", tag)) << network;
    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "The waveform was sent, but the instrument did not confirm storing "
                  "it: the instrument did not answer in time. It may not be stored; send "
                  "it again."})
        << network;
    gen->SetFaults({});
    EXPECT_TRUE(link.WriteWaveRecord("M50", wave, "second", tag)) << network;
    EXPECT_EQ(messages.size(), 1u) << network;
    const std::string first(CInstrumentLink::BuildWaveHeader("M50", "first", wave, tag));
    const std::string second(CInstrumentLink::BuildWaveHeader("M50", "second", wave, tag));
    EXPECT_EQ(gen->Log(), (std::vector<std::string>{first + block, "<device clear>", second + block,
                                                    "C1:ARWV NAME, second"}))
        << network;
    EXPECT_EQ(gen->LastCommit(), "second") << network;
    ASSERT_TRUE(gen->Slot("second")) << network;
    EXPECT_EQ(gen->Slot("second")->data, codes) << network;

    if (network) {  // any text command after a cut one comes whole too
      gen->SetFaults(cut);
      gen->ClearLog();
      ViUInt32 written = 99;
      const char command[] = "C1:ARWV NAME, third\n";
      EXPECT_EQ(viWrite(g_VisaInstrument, reinterpret_cast<ViConstBuf>(command), sizeof command - 1,
                        &written),
                VI_ERROR_TMO);
      EXPECT_EQ(written, 12u);
      gen->SetFaults({});
      char reply[256] = {};
      viPrintf(g_VisaInstrument, "*IDN?\n");
      ASSERT_EQ(viScanf(g_VisaInstrument, "%t", reply), VI_SUCCESS);
      EXPECT_STREQ(reply, "*IDN KALVO,KRV1000X,KRG00000001,1.01.01.20\n");
      EXPECT_EQ(gen->Log(), (std::vector<std::string>{"<device clear>", "*IDN?"}));
    }
    CloseVxi11();
  }
}

// An instrument that no longer knows the link (VXI-11 error 4) has lost it:
// the send says so, and the next one makes a new link and clears the
// instrument on it before its block.
TEST_F(WaveWrite, ALinkTheInstrumentForgotIsMadeAgainAndClearedFirst) {
  const char* const tag = "USBTMCKRV1000X";
  const CWaveData wave = Wave(std::vector<float>(3000, 0.5f));
  auto gen = Generator("KRV1000X");
  ASSERT_NO_FATAL_FAILURE(OpenOverVxi11(gen, 4096));
  sim::SimFaults forget;
  forget.forgetLink = true;
  gen->SetFaults(forget);
  EXPECT_FALSE(link.WriteWaveRecord("M50", wave, "first", tag));
  EXPECT_EQ(messages, std::vector<std::string>{"text 690"});
  EXPECT_EQ(vxi11->Stats().links, 0u);

  gen->SetFaults({});
  gen->ClearLog();
  messages.clear();
  EXPECT_TRUE(link.WriteWaveRecord("M50", wave, "second", tag));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(vxi11->Stats().links, 1u);  // made again: the old one is gone
  EXPECT_EQ(gen->Log(), (std::vector<std::string>{"<device clear>",
                                                  std::string(CInstrumentLink::BuildWaveHeader(
                                                      "M50", "second", wave, tag)) +
                                                      " <6000 bytes>",
                                                  "C1:ARWV NAME, second"}));
  EXPECT_EQ(gen->LastCommit(), "second");
}

namespace {

// The texts of a send the instrument never answered, in both languages: the
// block's message, and the commit's with its cause filled in.
struct GivenUpTexts {
  const char* block;
  const char* unconfirmed;
  const char* givenUp;
  const char* commit;
};
const GivenUpTexts kGivenUpTexts[] = {
    {"The waveform was not sent: the instrument did not answer in time, so the link was given "
     "up and it could not be cleared. It may still hold the start of the waveform as an "
     "unfinished command; nothing was committed. Send again to connect anew.",
     "The waveform was sent, but the instrument did not confirm storing it: ##. It may not be "
     "stored; send it again.",
     "the instrument did not answer in time, so the link to it was given up",
     "The waveform was sent, but the instrument did not confirm storing it: the instrument did "
     "not answer in time, so the link to it was given up. It may not be stored; send it again."},
    {"波形未发送：仪器未能及时应答，因此已放弃与仪器的连接，无法清除仪器。仪器中可能仍留有波形的"
     "开头部分，作为未完成的命令；未作任何提交。请再次发送以重新连接。",
     "波形已发送，但仪器未确认存储：##。波形可能未被存储，请重新发送。",
     "仪器未能及时应答，因此已放弃与仪器的连接",
     "波形已发送，但仪器未确认存储：仪器未能及时应答，因此已放弃与仪器的连接。波形可能未被存储，"
     "请重新发送。"},
};

}  // namespace

// An instrument that takes a block but never answers the write, keeping the
// connection: the write times out and the link is given up, which the send
// says as such (not as a connection lost), in either language; the next send
// on the same session makes a new link, clears the instrument on it and is
// stored; the RPC stream of the old link, out of step with its replies, is
// ended at once.
TEST_F(WaveWrite, ASendAfterAWriteNeverAnsweredIsStored) {
  const char* const tag = "USBTMCKRV1000X";
  const CWaveData wave = Wave(std::vector<float>(3000, 0.5f));
  visa::SetReplySlackMs(200);  // a reply that is not there is given up soon
  for (const GivenUpTexts& texts : kGivenUpTexts) {
    fake.SetText(695, texts.block);
    auto gen = Generator("KRV1000X");
    sim::SimFaults silent;
    silent.unansweredWrite = true;
    ASSERT_NO_FATAL_FAILURE(SendUnanswered(gen, silent, wave, tag, texts.block));

    gen->SetFaults({});
    messages.clear();
    EXPECT_TRUE(link.WriteWaveRecord("M50", wave, "second", tag));
    EXPECT_TRUE(messages.empty());
    const std::string block = " <6000 bytes>";
    EXPECT_EQ(gen->Log(),
              (std::vector<std::string>{
                  std::string(CInstrumentLink::BuildWaveHeader("M50", "first", wave, tag)) + block,
                  "<device clear>",
                  std::string(CInstrumentLink::BuildWaveHeader("M50", "second", wave, tag)) + block,
                  "C1:ARWV NAME, second"}));
    EXPECT_EQ(gen->LastCommit(), "second");
    CloseVxi11();
  }
}

// A commit command the instrument takes but never answers (busy after the
// block): the waveform went, but whether it is stored is not known, and the
// link was given up; the next send connects anew and clears first.
TEST_F(WaveWrite, ACommitNeverAnsweredGivesTheLinkUp) {
  const char* const tag = "USBTMCKRV1000X";
  const CWaveData wave = Wave(std::vector<float>(3000, 0.5f));
  visa::SetReplySlackMs(200);
  for (const GivenUpTexts& texts : kGivenUpTexts) {
    fake.SetText(694, texts.unconfirmed);
    fake.SetText(696, texts.givenUp);
    auto gen = Generator("KRV1000X");
    sim::SimFaults busy;
    busy.unansweredCommand = true;
    ASSERT_NO_FATAL_FAILURE(SendUnanswered(gen, busy, wave, tag, texts.commit));

    gen->SetFaults({});
    gen->ClearLog();
    messages.clear();
    EXPECT_TRUE(link.WriteWaveRecord("M50", wave, "second", tag));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(vxi11->Stats().links, 1u);  // made again
    EXPECT_EQ(gen->Log(), (std::vector<std::string>{"<device clear>",
                                                    std::string(CInstrumentLink::BuildWaveHeader(
                                                        "M50", "second", wave, tag)) +
                                                        " <6000 bytes>",
                                                    "C1:ARWV NAME, second"}));
    EXPECT_EQ(gen->LastCommit(), "second");
    CloseVxi11();
  }
}

// A usbtmc device whose every call fails: writes time out, and so does the
// clear after them, or it fails on the bus. It counts the writes that
// reached it.
class FailingUsbtmcPort final : public visa::IUsbtmcPort {
 public:
  FailingUsbtmcPort(int clearError, std::shared_ptr<int> writes)
      : clearError_(clearError), writes_(std::move(writes)) {}
  ssize_t Write(const unsigned char*, std::size_t) override {
    ++*writes_;
    return -ETIMEDOUT;
  }
  ssize_t Read(unsigned char*, std::size_t) override { return -ETIMEDOUT; }
  int Clear() override { return -clearError_; }
  int SetTimeoutMs(std::uint32_t) override { return 0; }

 private:
  int clearError_;
  std::shared_ptr<int> writes_;
};

class FailingUsbtmcSystem final : public visa::IUsbtmcSystem {
 public:
  explicit FailingUsbtmcSystem(int clearError) : clearError_(clearError) {}
  std::vector<visa::UsbtmcDeviceInfo> Enumerate() override {
    return {{0x1234, 0x0100, "S1", "/dev/usbtmc-stuck"}};
  }
  std::unique_ptr<visa::IUsbtmcPort> Open(const std::string&, int*) override {
    return std::make_unique<FailingUsbtmcPort>(clearError_, writes);
  }
  std::shared_ptr<int> writes = std::make_shared<int>(0);

 private:
  int clearError_;
};

// A write that failed and a clear that failed after it: the message names
// both causes and claims no clear; a clear that loses the link is a lost
// link. While the instrument cannot be cleared nothing more is written to
// it: the next send fails with the clear's cause, its block never sent.
TEST_F(WaveWrite, AClearThatFailsIsNotClaimed) {
  fake.SetText(600, "the connection to the instrument was lost");
  fake.SetText(601, "the instrument did not answer in time");
  fake.SetText(603, "an input/output error occurred on the connection to the instrument");
  fake.SetText(691,
               "The waveform was not sent: ##. The instrument could not be cleared after it (@@): "
               "it may still hold the start of the waveform, which the next command would join; "
               "nothing was committed.");
  struct Row {
    int clearError;
    ViStatus clearStatus;
    std::string message;
  };
  const Row rows[] = {
      {EIO, VI_ERROR_IO,
       "The waveform was not sent: the instrument did not answer in time. The instrument could "
       "not be cleared after it (an input/output error occurred on the connection to the "
       "instrument): it may still hold the start of the waveform, which the next command would "
       "join; nothing was committed."},
      {ENODEV, VI_ERROR_CONN_LOST, "text 690"},
  };
  for (const Row& r : rows) {
    auto system = std::make_shared<FailingUsbtmcSystem>(r.clearError);
    visa::SetUsbtmcSystem(system);
    visa::ForgetCutMarks();  // a new device by the same name, nothing cut on it
    viOpenDefaultRM(&g_VisaDefaultRM);
    ASSERT_EQ(viOpen(g_VisaDefaultRM, "USB0::0x1234::0x0100::S1::INSTR", 0, 0, &g_VisaInstrument),
              VI_SUCCESS);
    messages.clear();
    EXPECT_FALSE(link.WriteWaveRecord("M50", Wave({0.5f}), "w", "USBTMCKRV1000X"));
    EXPECT_EQ(messages, std::vector<std::string>{r.message}) << r.clearError;
    EXPECT_FALSE(link.WriteWaveRecord("M50", Wave({0.5f}), "w", "USBTMCKRV1000X"));
    EXPECT_EQ(g_VisaStatus, r.clearStatus) << r.clearError;
    EXPECT_EQ(*system->writes, 1) << r.clearError;  // the first block only
    viClose(g_VisaDefaultRM);
    g_VisaDefaultRM = 0;
  }
}

TEST(LinkMessages, CausesOfFailedCalls) {
  struct Row {
    ViStatus status;
    int id;
  };
  for (Row r : {Row{VI_ERROR_CONN_LOST, 600}, Row{VI_ERROR_TMO, 601},
                Row{VI_ERROR_RSRC_LOCKED, 602}, Row{VI_ERROR_IO, 603}, Row{VI_ERROR_ALLOC, 603}})
    EXPECT_EQ(linkio::CauseOf(r.status), r.id) << VisaStatusName(r.status);
}
