/*
 * Tests the CSV writers by writing a CWaveData built with Wave into a TestFolder and reading the
 * file back. Each test compares the result against one of four things: the exact bytes from
 * ReadBytes, the size AmplitudeCsvSize predicts, the header text HeaderCsvHead builds, or the
 * samples ReadWaveFile recovers. The failure tests check the returned messageId and detail. They
 * also check that an earlier file at the target keeps its bytes and that no temporary file is left
 * beside it. The round-trip tests write, open and write again to show that both layouts keep the
 * samples.
 */
#include "waveform/files/CsvWriters.h"
#include "waveform/files/WaveFileOpen.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Builds a wave named "w" whose thedata holds exactly the given samples in order; every other
// field keeps CWaveData's default, so each test sets only the fields it checks.
CWaveData Wave(const std::vector<float>& samples) {
  CWaveData wave;
  wave.wavename = "w";
  wave.thedata.SetSize(static_cast<unsigned>(samples.size()), TRUE);
  for (std::size_t i = 0; i < samples.size(); ++i)
    wave.thedata[static_cast<unsigned>(i)] = samples[i];
  return wave;
}

TEST(CsvWriters, AmplitudeCsvHoldsExactlyItsText) {
  TestFolder folder;
  const CWaveData wave = Wave({0.0f, 1.0f, -0.5f});
  const std::string path = folder / "a.csv";
  ASSERT_TRUE(files::WriteAmplitudeCsvFile(wave, path.c_str()).ok());
  // Rows use five fixed decimals and CRLF line ends, with no trailing padding after the last row.
  EXPECT_EQ(ReadBytes(path), "Amplitude\r\n0.00000\r\n1.00000\r\n-0.50000\r\n");
  // The size is the byte count: "Amplitude\r\n" is 11, "0.00000\r\n" and "1.00000\r\n" are 9 each,
  // "-0.50000\r\n" is 10, so 11 + 9 + 9 + 10 = 39.
  EXPECT_EQ(files::AmplitudeCsvSize(wave), 39u);
}

TEST(CsvWriters, HeaderCsvBytes) {
  TestFolder folder;
  CWaveData wave = Wave({0.0f, 0.5f, -1.0f, 0.015625f});
  wave.pointcount = 16384;  // the rows written count, not the creation length
  wave.freq = 1.0;
  wave.frequnit = 3;  // kHz
  wave.span = 4000.0;
  wave.spanunit = 1;  // mV
  wave.offset = -250.0;
  wave.offsetunit = 1;
  wave.phase = 90.0;
  const std::string path = folder / "h.csv";
  ASSERT_TRUE(files::WriteHeaderCsvFile(wave, path.c_str()).ok());
  // Data length is the 4 rows, not pointcount. Frequency 1 in unit 3 becomes 1000, span 4000 in
  // unit 1 becomes 4 and offset -250 becomes -0.25. The xpos column steps by 2.5e-4, which matches
  // one period at 1000 over the 4 rows, and is printed with a three-digit exponent. 0.015625
  // prints as 0.01562 because ties round to even.
  EXPECT_EQ(ReadBytes(path),
            "data length,4\r\n"
            "frequency,1000.000000000\r\n"
            "amp,4.000000000\r\n"
            "offset,-0.250000000\r\n"
            "phase,90.000000000\r\n"
            "\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "xpos,value\r\n"
            "0.000000e+000,0.00000\r\n"
            "2.500000e-004,0.50000\r\n"
            "5.000000e-004,-1.00000\r\n"
            "7.500000e-004,0.01562\r\n");
}

TEST(CsvWriters, FrequencyUnits) {
  struct Row {
    double freq;
    int unit;
    const char* line;
  };
  // Unit 0 divides by 1e6 (5e6 gives 5), 1 divides by 1000, 2 keeps the value, 3 multiplies by
  // 1000, 4 by 1e6, and an unknown unit such as 9 is written unchanged.
  const Row rows[] = {{5e6, 0, "frequency,5.000000000"},       {2500.0, 1, "frequency,2.500000000"},
                      {50.0, 2, "frequency,50.000000000"},     {1.5, 3, "frequency,1500.000000000"},
                      {2.0, 4, "frequency,2000000.000000000"}, {7.0, 9, "frequency,7.000000000"}};
  for (const Row& row : rows) {
    CWaveData wave = Wave({});
    wave.freq = row.freq;
    wave.frequnit = row.unit;
    // Only the header text is built here, so an empty wave is enough; the search includes the CRLF
    // so that a longer number with the same prefix cannot match.
    const std::string head = files::HeaderCsvHead(wave);
    EXPECT_NE(head.find(std::string(row.line) + "\r\n"), std::string::npos) << head;
  }
}

// Large enough that the text reaches the file in several blocks.
TEST(CsvWriters, ManyBlocksEveryRowPresent) {
  TestFolder folder;
  // 600000 rows of about ten bytes make several megabytes of text.
  std::vector<float> samples(600000);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(std::sin(i * 0.001) * 2.5);
  const CWaveData wave = Wave(samples);
  const std::string path = folder / "big.csv";
  ASSERT_TRUE(files::WriteAmplitudeCsvFile(wave, path.c_str()).ok());
  std::string expected = "Amplitude\r\n";
  for (float sample : samples) {
    char line[64];
    // The expected text comes from the C library's "%0.5f", so every row the writer produces must
    // match it byte for byte.
    std::snprintf(line, sizeof line, "%0.5f\r\n", static_cast<double>(sample));
    expected += line;
  }
  const std::string text = ReadBytes(path);
  // EXPECT_TRUE on the comparison keeps a failure from printing both multi-megabyte strings.
  EXPECT_TRUE(text == expected) << "no padding, no lost or changed row";
  EXPECT_EQ(text.size(), files::AmplitudeCsvSize(wave));
}

// Refused and failed saves write nothing over an earlier file.
TEST(CsvWriters, FailuresKeepTheEarlierFile) {
  TestFolder folder;
  const CWaveData wave = Wave({1.0f, 2.0f});
  // The .dat and .bin extensions are refused in any letter case with message 635 by both writers,
  // before anything touches the existing file.
  for (const char* name : {"w.dat", "w.bin", "w.DAT", "w.Bin"}) {
    const std::string path = folder / name;
    WriteBytes(path, "binary bytes");
    EXPECT_EQ(files::WriteHeaderCsvFile(wave, path.c_str()).messageId, 635) << name;
    EXPECT_EQ(files::WriteAmplitudeCsvFile(wave, path.c_str()).messageId, 635) << name;
    EXPECT_EQ(ReadBytes(path), "binary bytes") << name;
  }
  // A folder named like a binary file does not make a CSV name refused.
  std::filesystem::create_directory(folder / "my.dat");
  // Only the file's own name is checked, so a .dat folder earlier in the path is accepted.
  EXPECT_TRUE(files::WriteHeaderCsvFile(wave, (folder / "my.dat/w.csv").c_str()).ok());

  // The reason names the file the user chose, never the temporary one the
  // bytes went to first.
  auto expectNamesTheTarget = [](const WaveFileStatus& status, const std::string& target) {
    EXPECT_EQ(status.messageId, 634) << target;
    const std::string detail = status.detail.GetString();
    EXPECT_NE(detail.find(target), std::string::npos) << detail;
    EXPECT_EQ(detail.find(target + ".~"), std::string::npos) << detail;
  };
  // The parent folder does not exist, so the write fails before any byte is written.
  const std::string missing = folder / "none/w.csv";
  expectNamesTheTarget(files::WriteAmplitudeCsvFile(wave, missing.c_str()), missing);

  // The move over the target fails at the very end: the target stays and
  // no temporary file is left behind.
  std::filesystem::create_directory(folder / "taken.csv");
  WriteBytes(folder / "taken.csv/inside", "kept");
  const std::string taken = folder / "taken.csv";
  expectNamesTheTarget(files::WriteAmplitudeCsvFile(wave, taken.c_str()), taken);
  EXPECT_EQ(ReadBytes(folder / "taken.csv/inside"), "kept");
  // Listing the folder shows that only the entries created by this test remain, with no temporary
  // file from the failed moves.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"my.dat", "taken.csv", "w.Bin", "w.DAT", "w.bin", "w.dat"}));
}

// A 100000-byte earlier file must be replaced whole, with no tail of 'x' left after the shorter
// new text.
TEST(CsvWriters, ReplacesAnEarlierFileWhole) {
  TestFolder folder;
  const std::string path = folder / "w.csv";
  WriteBytes(path, std::string(100000, 'x'));
  namespace fs = std::filesystem;
  // These permissions must still be on the file after the replace.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(files::WriteAmplitudeCsvFile(Wave({1.0f, 2.0f}), path.c_str()).ok());
  EXPECT_EQ(ReadBytes(path), "Amplitude\r\n1.00000\r\n2.00000\r\n");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Reads the file back as a CSV wave named "w"; on failure it reports the message and line, and
// returns the samples in order either way.
std::vector<float> ReadBack(const std::string& path) {
  CWaveData wave;
  const WaveFileStatus status = files::ReadWaveFile(WaveFileKind::Csv, path.c_str(), "w", wave);
  EXPECT_TRUE(status.ok()) << status.messageId << " line " << status.line;
  return std::vector<float>(wave.thedata.GetData(),
                            wave.thedata.GetData() + wave.thedata.GetSize());
}

// Both layouts open back to the same samples: exactly where five decimals
// hold the value, within half of the last decimal otherwise.
TEST(CsvWriters, RoundTripEachLayout) {
  TestFolder folder;
  std::vector<float> exact, rough;
  for (int i = 0; i < 4000; ++i) {
    // ((i % 257) - 128) / 32 spans -4 to 4 in steps of 1/32, each of which five decimals hold
    // exactly, so these must come back equal.
    exact.push_back(static_cast<float>((i % 257) - 128) / 32.0f);
    rough.push_back(static_cast<float>(std::sin(i * 0.01) * 3.0 - 0.123456));
  }
  for (CsvLayout layout : {CsvLayout::Header, CsvLayout::Amplitude}) {
    const std::string path = folder / "r.csv";
    ASSERT_TRUE(files::WriteWaveCsvFile(Wave(exact), path.c_str(), layout).ok());
    EXPECT_EQ(ReadBack(path), exact);
    ASSERT_TRUE(files::WriteWaveCsvFile(Wave(rough), path.c_str(), layout).ok());
    const std::vector<float> back = ReadBack(path);
    ASSERT_EQ(back.size(), rough.size());
    // Five decimals round to within 5e-6; the extra 1e-7 covers the float conversion on reading.
    for (std::size_t i = 0; i < rough.size(); ++i) ASSERT_NEAR(back[i], rough[i], 5.1e-6) << i;
  }
}

// A header CSV opened and saved again is the same file, byte for byte.
TEST(CsvWriters, HeaderCsvOpenedAndSavedAgainIsTheSameFile) {
  // A header file is opened and saved twice: the second and third files must be identical, and the
  // rows must match the first file's rows.
  TestFolder folder;
  std::vector<float> samples;
  for (int i = 0; i < 5000; ++i) samples.push_back(static_cast<float>(std::cos(i * 0.003) * 1.7));
  CWaveData first = Wave(samples);
  first.freq = 2.5;
  first.frequnit = 3;
  const std::string a = folder / "a.csv", b = folder / "b.csv", c = folder / "c.csv";
  ASSERT_TRUE(files::WriteHeaderCsvFile(first, a.c_str()).ok());
  CWaveData opened;
  ASSERT_TRUE(files::ReadWaveFile(WaveFileKind::Csv, a.c_str(), "a", opened).ok());
  ASSERT_TRUE(files::WriteHeaderCsvFile(opened, b.c_str()).ok());
  CWaveData again;
  ASSERT_TRUE(files::ReadWaveFile(WaveFileKind::Csv, b.c_str(), "b", again).ok());
  ASSERT_TRUE(files::WriteHeaderCsvFile(again, c.c_str()).ok());
  EXPECT_EQ(ReadBytes(b), ReadBytes(c));
  // The rows are the first file's rows; only the header's values are the
  // ones the reader computes from the samples.
  const std::string textA = ReadBytes(a), textB = ReadBytes(b);
  EXPECT_EQ(textA.substr(textA.find("xpos,value")), textB.substr(textB.find("xpos,value")));
  // Frequency 2.5 in unit 3 opens as 2500, the same scaling the header writes.
  EXPECT_EQ(opened.freq, 2500.0);
}

}  // namespace
