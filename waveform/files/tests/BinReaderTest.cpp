/*
 * Tests the BIN reader through memory and disk files. Each sample is a 16-bit word, low byte
 * first, scaled by 3.0 / 32768 to volts. The tests check the converted values, the extremes with
 * vpp and offset, the size limits, the display vector, and that a failed read leaves the record
 * empty. CalcAxisSpan from ReadRecord is tested on its own. Subclasses of CMemFile fake the length
 * or make reads throw, so the size check and the failure paths are reached without huge or broken
 * files.
 */
#include "waveform/files/BinWaveReader.h"
#include "waveform/files/ReadRecord.h"

#include "platform/afx/FileException.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

struct BinRead {
  WaveFileStatus status;
  CWaveData wave;
};

// Reads the bytes as a memory file under a fixed path and the title "w", which the record then
// carries as its name.
BinRead ReadBin(const std::string& bytes) {
  BinRead read;
  CMemFile file = MemoryFile(bytes);
  read.status = files::ReadBinWaveFile(file, "/data/w.bin", "w", read.wave);
  return read;
}

TEST(ReadRecord, CalcAxisSpan) {
  struct Row {
    float largest, smallest;
    double span;
  };
  // Each row pairs two extremes with the span the axis is given; 2.9999 and -3.0 give 8.0, and 0
  // and 0 still give 2.0.
  const Row rows[] = {{2.9999f, -3.0f, 8.0},
                      {0.5f, -0.5f, 2.0},
                      {1.5f, 0.2f, 4.0},
                      {0.0f, 0.0f, 2.0},
                      {-7.9f, -8.2f, 18.0},
                      {3e9f, -1.0f, 6000000002.0},
                      {1e30f, 0.0f, 2.0 * static_cast<double>(1e30f) + 2.0}};
  for (const Row& row : rows)
    EXPECT_EQ(files::CalcAxisSpan(row.largest, row.smallest), row.span)
        << row.largest << " " << row.smallest;
}

TEST(BinReader, ExtremeWords) {
  // Words 0x8000 and 0x7FFF, the most negative and most positive: -32768 × 3 / 32768 = -3.0 and
  // 32767 × 3 / 32768 = 2.999908447265625.
  const BinRead read = ReadBin(std::string("\x00\x80\xFF\x7F", 4));
  ASSERT_TRUE(read.status.ok());
  const CWaveData& wave = read.wave;
  ASSERT_EQ(wave.thedata.GetSize(), 2u);
  EXPECT_EQ(wave.thedata[0], -3.0f);
  EXPECT_EQ(wave.thedata[1], 2.999908447265625f);
  EXPECT_EQ(wave.span, 8.0);
  // vpp is the difference of the extremes, and offset is their midpoint: (2.999908447265625 - 3.0)
  // / 2 = -0.0000457763671875.
  EXPECT_EQ(wave.vpp, 5.999908447265625);
  EXPECT_EQ(wave.offset, -0.0000457763671875);
  EXPECT_EQ(wave.freq, 1000.0);
  EXPECT_EQ(wave.period, 1.0);
  EXPECT_EQ(wave.savetype, 1);
  EXPECT_TRUE(wave.saved);
  EXPECT_EQ(wave.wavename, "w");
}

// Every sample converts exactly as s x 3.0 / 32768.0 in double precision.
TEST(BinReader, EveryWord) {
  std::string bytes;
  // Writes all 65536 words in ascending order, so sample s + 32768 holds word s.
  for (int s = -32768; s <= 32767; ++s) {
    bytes += static_cast<char>(s & 0xFF);
    bytes += static_cast<char>((s >> 8) & 0xFF);
  }
  const BinRead read = ReadBin(bytes);
  ASSERT_TRUE(read.status.ok());
  for (int s = -32768; s <= 32767; ++s)
    ASSERT_EQ(read.wave.thedata[s + 32768], static_cast<float>(s * 3.0 / 32768.0)) << s;
}

// The extremes are found wherever they lie: in any lane of the converter's
// groups of codes, in the codes after the last whole group, in a later block.
TEST(BinReader, ExtremesAtEveryPosition) {
  auto volts = [](int s) { return static_cast<double>(static_cast<float>(s * 3.0 / 32768.0)); };
  for (const unsigned n : {2u, 9u, 16u, 23u, 16384u + 21u}) {
    // Short files try every low position; past 24, the longest one steps by 997 to keep the test
    // quick.
    for (unsigned low = 0; low < n; low += (n > 64 && low >= 24 ? 997 : 1)) {
      // high sits five places after low, wrapping; the fallback to low + 1 keeps the two apart
      // when 5 is a multiple of n.
      const unsigned high = (low + 5) % n == low ? (low + 1) % n : (low + 5) % n;
      std::string bytes;
      for (unsigned i = 0; i < n; ++i) {
        // The other samples stay between 94 and 100, so only the planted words can be extremes.
        const int s = i == low ? -20000 : i == high ? 25000 : 100 - int(i % 7);
        bytes += static_cast<char>(s & 0xFF);
        bytes += static_cast<char>((s >> 8) & 0xFF);
      }
      const BinRead read = ReadBin(bytes);
      ASSERT_TRUE(read.status.ok());
      EXPECT_EQ(read.wave.vpp, volts(25000) - volts(-20000)) << n << " low at " << low;
      EXPECT_EQ(read.wave.offset, (volts(25000) - volts(-20000)) / 2 + volts(-20000))
          << n << " low at " << low;
    }
  }
}

// All-negative words: the largest value is the largest sample, not 0.0.
TEST(BinReader, ExtremesFromTheSamples) {
  // -16384 and -8192 are -1.5 and -0.75 volts, which give vpp 0.75 and midpoint -1.125.
  const BinRead read = ReadBin(std::string("\x00\xC0\x00\xE0", 4));  // -16384, -8192
  ASSERT_TRUE(read.status.ok());
  EXPECT_EQ(read.wave.vpp, 0.75);
  EXPECT_EQ(read.wave.offset, -1.125);
}

TEST(BinReader, SizesAtTheLimits) {
  TestFolder folder;
  struct Row {
    unsigned long long bytes;
    bool ok;
    unsigned samples;
    unsigned display;
  };
  // Two bytes make a sample. 41943041 bytes is the largest size accepted, giving 20971520 samples,
  // and one more byte is refused. The display keeps every kth sample: 2500000 of 5000001 is every
  // second one, and 4194304 of 20971520 every fifth.
  const Row rows[] = {
      {0, false, 0, 0},
      {3, false, 0, 0},
      {4, true, 2, 2},
      {5, true, 2, 2},  // a trailing odd byte is ignored
      {10000002, true, 5000001, 2500000},
      {41943041, true, 20971520, 4194304},
      {41943042, false, 0, 0},
  };
  for (const Row& row : rows) {
    const std::string path = folder / "w.bin";
    // Creates an empty file and extends it with zero bytes to the row's size, so no sample data
    // has to be written.
    std::filesystem::resize_file((WriteBytes(path, ""), path), row.bytes);
    CWaveData wave;
    const WaveFileStatus status = files::ReadBinWaveFile(path.c_str(), "w", wave);
    EXPECT_EQ(status.ok(), row.ok) << row.bytes;
    if (!row.ok) {
      // A refused size shows 355, the BIN read failure message.
      EXPECT_EQ(status.messageId, 355) << row.bytes;
    }
    EXPECT_EQ(wave.thedata.GetSize(), row.samples) << row.bytes;
    EXPECT_EQ(wave.displaylen, static_cast<int>(row.display)) << row.bytes;
  }
}

// The display vector holds sample j x k for every j, across the reader's
// blocks: a copy of the samples up to 5,000,000 samples, every second one
// just above. Word i is i x 7919 (mod 2^16), so neighbours differ.
TEST(BinReader, DisplayHoldsEveryKthSample) {
  struct Row {
    unsigned samples, step, display;
  };
  const Row rows[] = {{70001, 1, 70001}, {5000003, 2, 2500001}};
  for (const Row& row : rows) {
    std::string bytes(2 * std::size_t(row.samples), '\0');
    // The low 16 bits of i × 7919 are read as signed; an odd multiplier makes neighbouring words
    // differ.
    auto word = [](unsigned i) { return static_cast<std::int16_t>(i * 7919u & 0xFFFF); };
    for (unsigned i = 0; i < row.samples; ++i) {
      bytes[2 * i] = static_cast<char>(word(i) & 0xFF);
      bytes[2 * i + 1] = static_cast<char>((word(i) >> 8) & 0xFF);
    }
    const BinRead read = ReadBin(bytes);
    ASSERT_TRUE(read.status.ok()) << row.samples;
    const CWaveData& wave = read.wave;
    EXPECT_EQ(wave.dispstep, static_cast<int>(row.step)) << row.samples;
    EXPECT_EQ(wave.displaylen, static_cast<int>(row.display)) << row.samples;
    ASSERT_EQ(wave.showdata.GetSize(), row.display) << row.samples;
    const float* shown = wave.showdata.GetData();
    // Display entry j must equal sample j × step, converted on its own.
    for (unsigned j = 0; j < row.display; ++j)
      ASSERT_EQ(shown[j], static_cast<float>(word(j * row.step) * 3.0 / 32768.0))
          << row.samples << " at " << j;
  }
}

// A file of a refused size is not read at all.
class UnreadableFile : public CMemFile {
 public:
  explicit UnreadableFile(ULONGLONG length) : m_length(length) {}
  ULONGLONG GetLength() const override { return m_length; }
  // Any read fails the test, so a refusal must come from GetLength alone.
  UINT Read(void*, UINT) override {
    ADD_FAILURE() << "read before the size check";
    return 0;
  }

 private:
  ULONGLONG m_length;
};

TEST(BinReader, SizeCheckedBeforeReading) {
  // 3 bytes holds no whole sample pair and 41943042 is one byte too many; the two lengths above
  // 2^32 would look like 0 and 8 bytes if cut to 32 bits, and must still be refused.
  for (ULONGLONG length : {3ull, 41943042ull, 1ull << 33, (1ull << 32) + 8}) {
    UnreadableFile file(length);
    CWaveData wave;
    EXPECT_EQ(files::ReadBinWaveFile(file, "p", "t", wave).messageId, 355) << length;
  }
}

// A file that gives less than its length said, or fails while a long one
// is read in pieces: the read fails with its cause and keeps nothing.
class FailingFile : public CMemFile {
 public:
  FailingFile(const std::string& bytes, ULONGLONG length, ULONGLONG failFrom)
      : CMemFile(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())),
        length_(length),
        failFrom_(failFrom) {}
  // Reports length_, which may exceed the bytes held, so a read can come up short.
  ULONGLONG GetLength() const override { return length_; }
  UINT ReadAt(ULONGLONG offset, void* buffer, UINT count) override {
    // Throws a hard I/O error for any read that reaches past failFrom; ~0 never does.
    if (offset + count > failFrom_) AfxThrowFileException(CFileException::hardIO, 5, "w.bin");
    return CMemFile::ReadAt(offset, buffer, count);
  }

 private:
  ULONGLONG length_, failFrom_;
};

TEST(BinReader, AFileThatFailsWhileReadKeepsNothing) {
  constexpr ULONGLONG kLong = 2 * 4000000;  // read in several pieces
  struct Row {
    const char* name;
    ULONGLONG bytes, length, failFrom;
    const char* detail;
  };
  const Row rows[] = {
      {"short", 100, 200, ~0ull, "the file became shorter while it was read"},
      {"long, short", kLong - 2, kLong, ~0ull, "the file became shorter while it was read"},
      {"long, failing", kLong, kLong, kLong / 2, nullptr},
  };
  for (const Row& row : rows) {
    FailingFile file(std::string(row.bytes, '\x11'), row.length, row.failFrom);
    CWaveData wave;
    const WaveFileStatus status = files::ReadBinWaveFile(file, "/data/w.bin", "w", wave);
    EXPECT_FALSE(status.ok()) << row.name;
    // A short file and a thrown error both end with message 632, told apart by their detail.
    EXPECT_EQ(status.messageId, 632) << row.name;
    if (row.detail) {
      EXPECT_EQ(status.detail, row.detail) << row.name;
    } else {  // the failure's own text, from whichever piece met it
      EXPECT_FALSE(status.detail.IsEmpty()) << row.name;
      EXPECT_NE(status.detail, "the file became shorter while it was read") << row.name;
    }
    // Nothing read before the failure stays in the record.
    EXPECT_EQ(wave.thedata.GetSize(), 0u) << row.name;
    EXPECT_EQ(wave.showdata.GetSize(), 0u) << row.name;
  }
}

TEST(BinReader, FileThatCannotBeOpened) {
  TestFolder folder;
  CWaveData wave;
  const WaveFileStatus status =
      files::ReadBinWaveFile((folder / "missing.bin").c_str(), "missing", wave);
  // A file that cannot be opened gets the same 632, with a non-empty detail.
  EXPECT_EQ(status.messageId, 632);
  EXPECT_FALSE(status.detail.IsEmpty());
}

}  // namespace
