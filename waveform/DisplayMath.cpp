/*
 * Display-position arithmetic. Each function checks for NaN or non-positive inputs, by returning
 * early or by clamping, before it divides or converts. Results are therefore finite, and int
 * conversions stay in range.
 */
#include "waveform/DisplayMath.h"

#include <algorithm>
#include <cmath>

namespace {

// A finite double as an int, truncated and kept inside int's range.
int ToInt(double x) noexcept {
  // x == x fails only for NaN, which becomes 0; infinities clamp to int's limits.
  if (!(x == x)) return 0;
  return static_cast<int>(std::clamp(std::trunc(x), -2147483648.0, 2147483647.0));
}

}  // namespace

namespace waveform {

// For example, 2500 becomes 2.5, while 999 stays 999.
double DisplayTimeSpan(double period) noexcept { return period >= 1000 ? period / 1000 : period; }

double ClampCursor(double x, int displaylen) noexcept {
  // !(x > 0) sends both NaN and negative positions to 0.
  if (!(x > 0) || displaylen <= 1) return 0.0;
  return std::min(x, static_cast<double>(displaylen - 1));
}

double CursorFromTime(double t, double period, double timeLength, int displaylen) noexcept {
  const double span = DisplayTimeSpan(period);
  if (!(span > 0) || !(timeLength > 0)) return 0.0;
  // A NaN t counts as 0. Example: period 2000 gives span 2; with timeLength 1000, t = 0.5 maps to
  // 250.
  const double clipped = std::clamp(t == t ? t : 0.0, 0.0, span);
  return ClampCursor(timeLength * clipped / span, displaylen);
}

double WaveTimeSpan(double period, double timeLength, int displaylen) noexcept {
  const double span = DisplayTimeSpan(period);
  if (!(span > 0) || displaylen <= 0) return 0.0;
  // If the axis covers no more than the display, the waveform lasts the whole span. Example: span
  // 2, displaylen 500 and timeLength 1000 give 1.
  if (!(timeLength > displaylen)) return span;
  return span * displaylen / timeLength;
}

long long SampleIndexAt(const CWaveData& wave, double x) noexcept {
  const double k = wave.dispstep > 0 ? wave.dispstep : 1;
  // A dispstep of 0 or less counts as 1, and the clamp keeps the cast inside long long.
  const double index = std::trunc(x * k);
  if (!(index == index)) return 0;
  return static_cast<long long>(std::clamp(index, -9.0e18, 9.0e18));
}

double DisplayValueAt(const CWaveData& wave, double x) noexcept {
  const unsigned int n = wave.showdata.GetSize();
  if (n == 0) return 0.0;
  const double nearest = std::round(x);
  // Rounds to the nearest index, then clamps to 0 .. n - 1; NaN reads sample 0.
  const double at = nearest == nearest ? std::clamp(nearest, 0.0, n - 1.0) : 0.0;
  return wave.showdata.GetData()[static_cast<unsigned int>(at)];
}

HorizontalPan HorizontalPanFor(int displaylen, double xmin, double xmax) noexcept {
  HorizontalPan pan;
  // Example: displaylen 1000 and x 100 .. 300 give maximum 800, page 40 and position 100.
  pan.maximum = std::max(0, ToInt(displaylen - (xmax - xmin)));
  pan.page = pan.maximum / 20;
  pan.position = std::clamp(ToInt(xmin), 0, pan.maximum);
  return pan;
}

int VerticalPanPosition(double ymax, double span, double offset) noexcept {
  if (!(span > 0)) return 0;
  // Example: span 2 and offset 0 give position 0 for ymax 1 and 50 for ymax 0. VerticalPanMaximum
  // reverses this, so position 50 gives 0.
  return std::clamp(ToInt((offset + span / 2 - ymax) * 100 / span), 0, 100);
}

double VerticalPanMaximum(int position, double span, double offset) noexcept {
  if (!(span > 0)) return offset;
  return offset + span / 2 - position * span / 100;
}

}  // namespace waveform
