// Reading a stored waveform back from a generator: the parameter request and
// its parse, the data request, the point count by family and the unpacking
// of the codes into volts. Also the stored-waveform list parser and lookup.
#include "instrument/InstrumentLink.h"

#include "instrument/BlockBuffer.h"
#include "containers/SgVectorClones.h"
#include "instrument/LinkMessages.h"
#include "instrument/LinkServices.h"
#include "instrument/ReadBackTransport.h"
#include "containers/SgSplitWork.h"
#include "platform/afx/CrtScan.h"
#include "waveform/WaveCollections.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kHeaderText = 256;
constexpr int kDataCommas = 9;
constexpr std::size_t kTestStepSamples = 1048576 + 10000;

using Pairs = std::array<StoredWaveEntry, kStoredWaveRows>;

// Tokens at commas, alternating position and name; the last token always
// lands in a name.
void FillPairs(const CString& text, Pairs& rows) {
  rows = {};
  CString s = text;
  if (s.IsEmpty() || s.Find(',') < 0 || s[0] == ',') return;
  std::size_t k = 0;
  bool position = true;
  while (!s.IsEmpty() && k < rows.size()) {
    int c = s.Find(',');
    if (c < 1) {
      rows[k].name = s;
      return;
    }
    CString token = s.Left(c);
    if (position) {
      rows[k].position = token;
    } else {
      rows[k].name = token;
      ++k;
    }
    position = !position;
    s = s.Mid(c + 1);
  }
}

double ParamNumber(const CString& value) {
  return CrtStrtod(CInstrumentLink::NormaliseParamValue(value), nullptr);
}

void ApplyField(LastReadWave& w, const CString& key, const CString& value) {
  if (key == "FREQ") {
    double f = ParamNumber(value);
    w.frequency = f;
    w.frequencyUnit = 2;
    if (f > -1e-15 && f < 1e-15) {
      w.period = 0;
      w.periodUnit = 1;
    } else {
      w.period = 1000 / f;
      w.periodUnit = 2;
    }
  } else if (key == "PRED") {
    w.period = ParamNumber(value);
    w.periodUnit = 1;
  } else if (key == "AMPL") {
    w.amplitude = ParamNumber(value);
    w.amplitudeUnit = 0;
  } else if (key == "OFST") {
    w.offset = ParamNumber(value);
    w.offsetUnit = 0;
  } else if (key == "PHASE") {
    w.phase = ParamNumber(value);
  }
}

// The parameter reply's pairs go into a list of their own: the stored-wave
// list the dialogs filled stays as it was.
void ApplyParams(LastReadWave& w, const CString& reply) {
  Pairs rows;
  FillPairs(reply, rows);
  for (const auto& row : rows) {
    CString key = row.position, value = row.name;
    key.Trim(' ');
    value.Trim(' ');
    ApplyField(w, key, value);
  }
}

// The LENGTH field's text: after the comma that follows "LENGTH", up to the
// next comma.
CString LengthText(const CString& header) {
  int from = std::max(header.Find("LENGTH"), 0);
  int c1 = header.Find(',', from);
  if (c1 < 0) return CString();
  int c2 = header.Find(',', c1 + 1);
  return c2 < 0 ? CString() : header.Mid(c1 + 1, c2 - c1 - 1);
}

// The point count of a read-back, or -1 where the family keeps the last one.
long PointsFromReply(const CString& tag, const CString& header) {
  if (tag.Find("KRV1000") >= 0 && tag.Find('X') < 0) return 16384;
  if (tag.Find("KRP1000X") >= 0 && tag.Find("X-E") < 0) return 16384;
  if (tag.Find("KRV800") >= 0 || tag.Find("KRP2") >= 0) return 16384;
  if (tag.Find("KRV5000") >= 0) {
    CString l = LengthText(header);
    l.Trim(' ');
    if (l.Find("32KB") >= 0) return 16384;
    if (l.Find("1024KB") >= 0) return 524288;
    return -1;
  }
  if (linkio::IsSixteenBitFamily(tag)) {
    CString l = LengthText(header);
    l.TrimLeft(' ');
    l.TrimRight("B ");
    return std::strtol(l, nullptr, 10) / 2;
  }
  return -1;
}

// The bytes of samples the LENGTH field announces: exactly "<n>B", or
// "<k>KB" in whole KiB rounded down; nothing when it says neither.
struct Announced {
  std::size_t low = 0, high = 0;
  CString text;  // the field as the instrument wrote it
};
std::optional<Announced> AnnouncedBytes(const CString& header) {
  CString l = LengthText(header);
  l.Trim(' ');
  const bool kib = l.Right(2) == "KB";
  if (!kib && l.Right(1) != "B") return std::nullopt;
  CString digits = l.Left(l.GetLength() - (kib ? 2 : 1));
  if (digits.IsEmpty() || digits.SpanIncluding("0123456789") != digits || digits.GetLength() > 9)
    return std::nullopt;
  const std::size_t n = std::strtoul(digits, nullptr, 10);
  if (kib) return Announced{n * 1024, n * 1024 + 1023, l};
  return Announced{n, n, l};
}

CString Decimal(std::size_t n) {
  CString text;
  text.Format("%d", static_cast<int>(n));
  return text;
}

// Volts of count codes (two bytes each, little-endian): the 14-bit families'
// codes are shifted up to 16 bits first. Without branches in the loop, so
// it runs in vector lanes; the scaling and the offset are two statements so
// that no build fuses them into one rounding.
SG_CODE_CLONES void CodesToVolts(const BYTE* codes, std::size_t count, double half, double offset,
                                 bool sixteen, float* out) {
  const int shift = sixteen ? 0 : 2;
  for (std::size_t i = 0; i < count; ++i) {
    const auto code = static_cast<WORD>((codes[2 * i] | codes[2 * i + 1] << 8) << shift);
    const double scaled = static_cast<SHORT>(code) * half / 32768;
    out[i] = static_cast<float>(scaled + offset);
  }
}

// A copy of everything but the samples (which are lent out meanwhile and
// put back however the copy ends).
LastReadWave WithoutSamples(LastReadWave& w) {
  struct Lent {
    LastReadWave& owner;
    SG::CSgScalarVector<float> samples;
    ~Lent() { owner.samples = std::move(samples); }
  } lent{w, std::move(w.samples)};
  return w;
}

bool Fail(int id, const CString& first = CString(), const CString& second = CString()) {
  linkio::ShowMessageById(id, first, second);
  return false;
}

// What the listed name asks for: a name with a colon is a user waveform's,
// the name after the colon.
linkio::ReadBackRequest RequestFor(const CString& listedName) {
  linkio::ReadBackRequest request;
  request.name = listedName;
  if (int colon = request.name.Find(':'); colon >= 0) {
    request.name = request.name.Mid(colon + 1);
    request.user = true;
  }
  request.position = CInstrumentLink::FindStoredPosition(request.name);
  return request;
}

// The samples' codes in a data reply, and how many there are.
struct DataBlock {
  const BYTE* codes = nullptr;
  std::size_t count = 0;
  bool countFromReply = false;  // else the count of the last transfer
};

// The codes after the reply's ninth comma, when the reply holds exactly the
// samples its header and the family announce; nothing, the refusal shown,
// when it does not.
std::optional<DataBlock> FindDataBlock(linkio::ReadBackTransport& transport, const CString& tag,
                                       const BYTE* buffer, std::size_t length) {
  std::size_t headerEnd = 0;
  while (headerEnd < std::min(length, kHeaderText) && buffer[headerEnd]) ++headerEnd;
  CString header(reinterpret_cast<const char*>(buffer), static_cast<int>(headerEnd));

  const auto refuse = [](int id, const CString& first = CString(),
                         const CString& second = CString()) -> std::optional<DataBlock> {
    Fail(id, first, second);
    return std::nullopt;
  };
  std::size_t start = CInstrumentLink::FindWaveDataStart(buffer, length);
  if (start == 0) return refuse(kMsgNoWaveData);
  if (transport.DropOverflow()) return refuse(kMsgReplyTooLong);
  // The samples are two bytes each; one line feed after them ends a reply.
  std::size_t arrived = length - start;
  if (arrived % 2 == 1 && buffer[length - 1] == '\n') --arrived;
  auto announced = AnnouncedBytes(header);
  if (announced && (arrived < announced->low || arrived > announced->high))
    return refuse(kMsgLengthMismatch, Decimal(arrived), announced->text);

  long fromReply = PointsFromReply(tag, transport.CountsFromHeader() ? header : CString());
  long n = fromReply >= 0 ? fromReply : g_TransferPoints;
  // A waveform holds at least two samples everywhere else in the program.
  if (n < 2) return refuse(kMsgTooFewSamples);
  if (arrived != 2 * static_cast<std::size_t>(n))
    return refuse(kMsgLengthMismatch, Decimal(arrived), Decimal(2 * static_cast<std::size_t>(n)));
  return DataBlock{buffer + start, static_cast<std::size_t>(n), fromReply >= 0};
}

// The block's codes as volts into w's samples, by w's amplitude and offset.
void UnpackSamples(LastReadWave& w, const DataBlock& block, bool sixteen) {
  const double half = w.amplitude / 2;
  const auto n = static_cast<unsigned>(block.count);
  // Nothing can fail from here on: samples of the same count are written
  // over where they are instead of into fresh pages.
  if (g_LastReadWave.samples.GetSize() == n) w.samples = std::move(g_LastReadWave.samples);
  w.samples.SetSize(n, TRUE);
  float* volts = w.samples.GetData();
  SG::SplitWork(block.count, [&](std::size_t begin, std::size_t end) {
    CodesToVolts(block.codes + 2 * begin, end - begin, half, w.offset, sixteen, volts + begin);
  });
}

}  // namespace

void CInstrumentLink::ParsePositionList(const CString& text) { FillPairs(text, g_StoredWaves); }

void CInstrumentLink::ParseWaveParams(const CString& reply) { ApplyParams(g_LastReadWave, reply); }

void CInstrumentLink::ParseFreqField(const CString& value) {
  ApplyField(g_LastReadWave, "FREQ", value);
}
void CInstrumentLink::ParsePredField(const CString& value) {
  ApplyField(g_LastReadWave, "PRED", value);
}
void CInstrumentLink::ParseAmplField(const CString& value) {
  ApplyField(g_LastReadWave, "AMPL", value);
}
void CInstrumentLink::ParseOfstField(const CString& value) {
  ApplyField(g_LastReadWave, "OFST", value);
}
void CInstrumentLink::ParsePhaseField(const CString& value) {
  ApplyField(g_LastReadWave, "PHASE", value);
}

CString CInstrumentLink::FindStoredPosition(const CString& name) {
  for (const auto& row : g_StoredWaves)
    if (row.name == name) return row.position;
  return CString();
}

std::size_t CInstrumentLink::FindWaveDataStart(const BYTE* bytes, std::size_t count) {
  int commas = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (bytes[i] == ',' && ++commas == kDataCommas) return i + 1;
  return 0;
}

bool CInstrumentLink::ReadWaveFromGenerator(const CString& listedName, const CString& tag) {
  const auto transport = linkio::ReadBackTransportFor(*this, tag);
  if (!transport) return false;
  const linkio::ReadBackRequest request = RequestFor(listedName);
  // Committed only when the read succeeds; the samples it replaces are not
  // copied on the way.
  LastReadWave next = WithoutSamples(g_LastReadWave);
  next.name = request.name;

  CString reply;
  if (!transport->AskParams(request, reply)) return false;
  if (reply.IsEmpty()) return Fail(kMsgNoParamReply);
  ApplyParams(next, reply);

  if (!transport->AskData(request)) return false;
  linkio::Pause(500);
  // The reply goes into the buffer the link keeps for its blocks; only the
  // bytes that arrived are looked at.
  BYTE* const buffer = linkio::KeptBlockBuffer(kWaveBlockBuffer);
  const std::optional<std::size_t> length = transport->ReadReply(buffer, kWaveBlockBuffer);
  if (!length) return false;
  const std::optional<DataBlock> block = FindDataBlock(*transport, tag, buffer, *length);
  if (!block) return false;

  UnpackSamples(next, *block, linkio::IsSixteenBitFamily(tag));
  g_LastReadWave = std::move(next);
  if (block->countFromReply) {
    g_TransferPoints = static_cast<LONG>(block->count);
    g_nPointCount = static_cast<int>(block->count);
  }
  return true;
}

void CInstrumentLink::ReadWaveParams(const CString& position) {
  g_LastReadWave.name = position;
  CString reply;
  WaitUsbReply("", reply);
  linkio::ShowMessage("收到的参数" + reply);
  ParseWaveParams(reply);
}

// The test step's count comes from the bytes that arrived, never from the
// last send, and stays within the step's sample arrays.
bool CInstrumentLink::ReadWaveDataRaw(const CString& position) {
  SendUsbCommand("WVDT? " + position);
  linkio::Pause(500);
  // The buffer the link keeps for its blocks, as the read-back's own.
  BYTE* const buffer = linkio::KeptBlockBuffer(kWaveBlockBuffer);
  std::size_t length = ReadUsbData(buffer, kWaveBlockBuffer);
  std::size_t start = FindWaveDataStart(buffer, length);
  if (start == 0) return Fail(kMsgNoWaveData);
  std::size_t n = std::min((length - start) / 2, kTestStepSamples);
  if (n < 2) return Fail(kMsgTooFewSamples);
  const double half = g_LastReadWave.amplitude / 2;
  g_LastReadWave.samples.SetSize(static_cast<unsigned>(n), TRUE);
  CodesToVolts(buffer + start, n, half, g_LastReadWave.offset, false,
               g_LastReadWave.samples.GetData());
  return true;
}
