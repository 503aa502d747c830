#include "waveform/DisplayMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(DisplayMath, MovedCursorsStayOnTheDisplay) {
  EXPECT_EQ(waveform::ClampCursor(14000, 10000), 9999.0);
  EXPECT_EQ(waveform::ClampCursor(-3, 10000), 0.0);
  EXPECT_EQ(waveform::ClampCursor(12.5, 10000), 12.5);
  EXPECT_EQ(waveform::ClampCursor(kNan, 10000), 0.0);
  EXPECT_EQ(waveform::ClampCursor(5, 0), 0.0);
}

// A typed time is clipped to the shown span and scaled to the display; a zero
// period puts the cursor at 0 instead of dividing by it.
TEST(DisplayMath, CursorFromTypedTime) {
  EXPECT_EQ(waveform::CursorFromTime(0.5, 2.0, 1000, 1000), 250.0);
  EXPECT_EQ(waveform::CursorFromTime(1.5, 3000.0, 1000, 1000), 500.0);  // 3000 is shown as 3
  EXPECT_EQ(waveform::CursorFromTime(99, 2.0, 1000, 1000), 999.0);
  EXPECT_EQ(waveform::CursorFromTime(-1, 2.0, 1000, 1000), 0.0);
  EXPECT_EQ(waveform::CursorFromTime(1, 0.0, 1000, 1000), 0.0);
  EXPECT_EQ(waveform::CursorFromTime(kNan, 2.0, 1000, 1000), 0.0);
}

// The time a waveform lasts on its axis: the whole span while it covers the
// axis, less after an edit left fewer positions, never more after one left
// more; a typed time up to it puts the cursor on the last position.
TEST(DisplayMath, WaveTimeSpanFollowsTheDisplayLength) {
  struct Row {
    double period, timeLength;
    int displaylen;
    double span;
  };
  const Row rows[] = {
      {1.0, 16384, 16384, 1.0},
      {1.0, 16384, 6553, 6553.0 / 16384},  // after a cut
      {1.0, 16384, 20000, 1.0},            // after a paste: the axis ends at the period
      {3000.0, 1000, 500, 1.5},            // 3000 is shown as 3
      {1.0, 0, 100, 1.0},                  // an axis not laid out yet
      {1.0, 16384, 0, 0.0},
      {0.0, 16384, 100, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.period << " over " << row.timeLength << ", "
                                    << row.displaylen << " shown");
    const double span = waveform::WaveTimeSpan(row.period, row.timeLength, row.displaylen);
    EXPECT_DOUBLE_EQ(span, row.span);
    if (row.displaylen > 0 && row.timeLength > 0 && row.span > 0) {
      EXPECT_EQ(waveform::CursorFromTime(span, row.period, row.timeLength, row.displaylen),
                std::min(row.timeLength, row.displaylen - 1.0));
    }
  }
}

TEST(DisplayMath, SampleIndexUsesTheDisplayStep) {
  CWaveData w;
  w.dispstep = 2;
  EXPECT_EQ(waveform::SampleIndexAt(w, 100), 200);
  EXPECT_EQ(waveform::SampleIndexAt(w, 100.7), 201);
}

TEST(DisplayMath, PanRanges) {
  const HorizontalPan pan = waveform::HorizontalPanFor(16384, 1000.0, 5096.0);
  EXPECT_EQ(pan.maximum, 12288);
  EXPECT_EQ(pan.page, 614);
  EXPECT_EQ(pan.position, 1000);
  EXPECT_EQ(waveform::HorizontalPanFor(100, 0.0, 200.0).maximum, 0);  // wider than the display

  // Position 0 shows offset + span / 2 at the top; the offset moves with it.
  EXPECT_EQ(waveform::VerticalPanMaximum(0, 4.0, 1.0), 3.0);
  EXPECT_EQ(waveform::VerticalPanMaximum(50, 4.0, 1.0), 1.0);
  EXPECT_EQ(waveform::VerticalPanPosition(1.0, 4.0, 1.0), 50);
  EXPECT_EQ(waveform::VerticalPanPosition(3.0, 0.0, 1.0), 0);  // no span: no division
  EXPECT_EQ(waveform::VerticalPanMaximum(30, 0.0, 1.0), 1.0);
}

}  // namespace
