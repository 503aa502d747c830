// The table view's arithmetic without its window: pages, cell texts, the
// range check and the record OK leaves behind.
#include "shell/tableview/TableEdits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Each row traces one case with 1-based page numbers: 3*1024+7 = 3079 samples make four pages, and
// page 4 runs from sample 3072 up to 3079. With no samples there is still one page, and its range
// is empty (0 to 0).
TEST(TableEdits, PagesHold1024RowsAndTheLastOneTheRest) {
  struct Row {
    int samples, pages, lastFirst, lastEnd;
  };
  for (const Row& r : {Row{0, 1, 0, 0}, Row{1, 1, 0, 1}, Row{1024, 1, 0, 1024},
                       Row{1025, 2, 1024, 1025}, Row{3 * 1024 + 7, 4, 3072, 3079}}) {
    EXPECT_EQ(tableview::TablePageCount(r.samples), r.pages) << r.samples;
    EXPECT_EQ(tableview::TablePageFirst(r.pages), r.lastFirst) << r.samples;
    EXPECT_EQ(tableview::TablePageEnd(r.pages, r.samples), r.lastEnd) << r.samples;
  }
}

// Surrounding spaces and the exponent form are accepted. A trailing unit, a comma as the decimal
// mark, infinity, an overflowing 1e400 and hex text are all refused.
TEST(TableEdits, ACellIsANumberOnlyWhenItHoldsNothingElse) {
  struct Row {
    const char* text;
    bool number;
    double value;
  };
  for (const Row& r : {Row{"1.5", true, 1.5}, Row{" -0.25 ", true, -0.25}, Row{"2e-3", true, 0.002},
                       Row{"7", true, 7.0}, Row{"", false, 0}, Row{"   ", false, 0},
                       Row{"abc", false, 0}, Row{"1.5V", false, 0}, Row{"1,5", false, 0},
                       Row{"inf", false, 0}, Row{"1e400", false, 0}, Row{"0x10", false, 0}}) {
    const std::optional<double> read = tableview::ReadTableNumber(r.text);
    EXPECT_EQ(read.has_value(), r.number) << '"' << r.text << '"';
    // The value is compared only when both sides agree there is a number, so a wrong acceptance
    // reports one failure, not two.
    if (read && r.number) { EXPECT_DOUBLE_EQ(*read, r.value) << r.text; }
  }
  // The texts have five decimals: 1.234567 rounds to 1.23457. With the second argument 1 the
  // sample is divided by 1000, so -2500 reads -2.50000.
  EXPECT_EQ(tableview::TableSampleText(1.234567f, 0), CString("1.23457"));
  EXPECT_EQ(tableview::TableSampleText(-2500.0f, 1), CString("-2.50000"));  // a record kept in mV
}

// Builds a sample vector sized to the list and filled by index, for the scan and apply calls
// below.
SG::CSgScalarVector<float> Samples(std::initializer_list<float> values) {
  SG::CSgScalarVector<float> v;
  v.SetSize(static_cast<unsigned>(values.size()), true);
  int i = 0;
  for (float f : values) v[i++] = f;
  return v;
}

TEST(TableEdits, TheRangeCheckNamesTheFirstSampleBeyondTenVolts) {
  TableExtremes e = tableview::ScanTableSamples(Samples({0.5f, -2.0f, 10.0f, -10.0f}));
  EXPECT_TRUE(e.InRange());
  EXPECT_EQ(e.largest, 10.0);
  EXPECT_EQ(e.smallest, -10.0);
  // The first offender is named, not the largest: 10.5 at index 1 wins over -11 at index 2. A NaN
  // counts as out of range too.
  EXPECT_EQ(tableview::ScanTableSamples(Samples({1.0f, 10.5f, -11.0f})).outOfRange, 1);
  EXPECT_EQ(tableview::ScanTableSamples(Samples({1.0f, std::nanf("")})).outOfRange, 1);
}

// Long records are scanned in blocks: the first sample out of range is named
// wherever it falls, and of equal extremes the last one counts, which shows
// only in the sign of a zero (the offset and amplitude written from them).
TEST(TableEdits, TheScanOfALongRecordNamesTheFirstOffenderAndTheLastZero) {
  // Every case starts from 10,000 samples of 0.25 and overwrites the listed indices. Where a value
  // is set twice, the later pair wins.
  struct Row {
    const char* what;
    std::vector<std::pair<int, float>> set;  // index, value over 10,000 samples of 0.25
    int outOfRange;
    double largest, smallest;
  };
  const float nan = std::nanf("");
  // The indices 4095, 4096 and 8192 to 8194 sit at the block edges the case names give. In "two in
  // one block", 10.0 at 8192 is still in range, so 8193 is the first offender even though 8194
  // holds a larger value.
  const Row rows[] = {
      {"in range", {{9999, -3.0f}, {17, 4.5f}}, -1, 4.5, -3.0},
      {"last of a block", {{4095, 10.5f}, {9000, -11.0f}}, 4095, 0, 0},
      {"first of a block", {{4096, nan}, {9000, -11.0f}}, 4096, 0, 0},
      {"two in one block", {{8193, -10.0001f}, {8192, 10.0f}, {8194, 11.0f}}, 8193, 0, 0},
      {"limits themselves", {{0, -10.0f}, {9999, 10.0f}}, -1, 10.0, -10.0},
  };
  for (const Row& row : rows) {
    SG::CSgScalarVector<float> v;
    v.SetSize(10000, true);
    for (int i = 0; i < 10000; ++i) v[i] = 0.25f;
    for (auto [i, value] : row.set) v[i] = value;
    const TableExtremes e = tableview::ScanTableSamples(v);
    EXPECT_EQ(e.outOfRange, row.outOfRange) << row.what;
    // The extremes are checked only for records that passed the range check.
    if (row.outOfRange >= 0) continue;
    EXPECT_EQ(e.largest, row.largest) << row.what;
    EXPECT_EQ(e.smallest, row.smallest) << row.what;
  }
  // Zeros of both signs as the extremes: the last of them gives the sign.
  struct Zeros {
    std::vector<float> values;
    bool largestNegative, smallestNegative;
  };
  // In {-0, -1, 0, -0} the largest is zero and the last zero is -0, so it is negative. The
  // smallest is -1, which is not zero, so its flag is never checked.
  const Zeros zeros[] = {
      {{0.0f, -0.0f}, true, true},
      {{-0.0f, 0.0f}, false, false},
      {{-0.0f, -1.0f, 0.0f, -0.0f}, true, false},  // largest -0; smallest -1
      {{1.0f, 0.0f, -0.0f, 0.0f}, false, false},   // smallest +0 (the last zero)
  };
  for (const Zeros& row : zeros) {
    SG::CSgScalarVector<float> v;
    v.SetSize(9000, true);
    // The zeros spread over two blocks: each value fills a stretch.
    const int stretch = 9000 / static_cast<int>(row.values.size());
    for (int i = 0; i < 9000; ++i)
      v[i] = row.values[std::min<std::size_t>(i / stretch, row.values.size() - 1)];
    const TableExtremes e = tableview::ScanTableSamples(v);
    ASSERT_TRUE(e.InRange());
    // The sign is only meaningful when the extreme is zero, so it is checked only then.
    if (e.largest == 0.0) {
      EXPECT_EQ(std::signbit(e.largest), row.largestNegative);
    }
    if (e.smallest == 0.0) {
      EXPECT_EQ(std::signbit(e.smallest), row.smallestNegative);
    }
  }
}

// A flat record, whose extremes are equal, still gets a span above zero: 2 at level 0 and 8 at
// level -3.7. Unequal extremes give their difference, 1.5-(-0.5) = 2.
TEST(TableEdits, AConstantWaveformKeepsAUsableSpan) {
  EXPECT_EQ(tableview::TableSpan(1.5, -0.5), 2.0);
  EXPECT_EQ(tableview::TableSpan(0.0, 0.0), 2.0);
  EXPECT_EQ(tableview::TableSpan(-3.7, -3.7), 8.0);
}

// A three-sample record marked saved, with its display data computed, so that an apply which
// changes nothing can be told apart.
CWaveData SavedRecord() {
  CWaveData wave;
  wave.wavename = "Wave1";
  wave.thedata = Samples({0.5f, -1.0f, 2.0f});
  wave.samplecount = wave.pointcount = 3;
  wave.freq = 1000.0;
  wave.frequnit = 2;
  wave.spanunit = 1;
  wave.vppunit = 1;
  wave.offsetunit = 1;
  wave.saved = true;
  waveform::DisplayDecimation(wave);
  return wave;
}

TEST(TableEdits, OkStoresVoltsThePeriodInTheFrequencysUnitAndTheExtremes) {
  WaveEntry entry(SavedRecord());
  CWaveData& wave = entry.record;
  // The new samples run from -1 to 3, so vpp = 3-(-1) = 4, offset = (3+(-1))/2 = 1, and the span
  // is 4 as well. All three units return to 0.
  TableEdits edits{"Renamed", 4.0, 3, tableview::ScanTableSamples(Samples({0.5f, -1.0f, 3.0f}))};
  tableview::ApplyTableEdits(entry, Samples({0.5f, -1.0f, 3.0f}), edits);
  EXPECT_EQ(wave.wavename, CString("Renamed"));
  EXPECT_EQ(wave.freq, 4.0);
  EXPECT_EQ(wave.frequnit, 3);
  EXPECT_EQ(wave.period, 250.0);  // 4 kHz: 250 us
  EXPECT_EQ(wave.periodunit, 3);
  EXPECT_EQ(wave.vpp, 4.0);
  EXPECT_EQ(wave.span, 4.0);
  EXPECT_EQ(wave.offset, 1.0);
  EXPECT_EQ(wave.spanunit + wave.vppunit + wave.offsetunit, 0);
  EXPECT_EQ(wave.bits, 14);
  EXPECT_EQ(wave.showdata[2], 3.0f);
  EXPECT_EQ(wave.displaylen, 3);
  EXPECT_FALSE(wave.saved);
}

// The same name, frequency, unit and samples keep the saved flag and the period of 1.0. A zero
// frequency then gives a period of +0 and still counts as a change.
TEST(TableEdits, AnUnchangedOkKeepsTheWaveformSavedAndAZeroFrequencyHasNoPeriod) {
  WaveEntry entry(SavedRecord());
  CWaveData& wave = entry.record;
  tableview::ApplyTableEdits(entry, Samples({0.5f, -1.0f, 2.0f}),
                             {"Wave1", 1000.0, 2, tableview::ScanTableSamples(wave.thedata)});
  EXPECT_TRUE(wave.saved);
  EXPECT_EQ(wave.period, 1.0);
  tableview::ApplyTableEdits(entry, Samples({0.5f, -1.0f, 2.0f}),
                             {"Wave1", 0.0, 2, tableview::ScanTableSamples(wave.thedata)});
  EXPECT_EQ(wave.period, 0.0);
  EXPECT_FALSE(std::signbit(wave.period));
  EXPECT_FALSE(wave.saved);
}

// Names are counted in characters, not in UTF-8 bytes: the three-character name counts 3.
TEST(TableEdits, NamesAreCountedInCharacters) {
  EXPECT_EQ(tableview::TableNameLength("Wave1"), 5);
  EXPECT_EQ(tableview::TableNameLength("波形一"), 3);
  EXPECT_EQ(tableview::TableNameLength(""), 0);
}

}  // namespace
