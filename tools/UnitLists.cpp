/*
 * Scales values by a power of ten per unit index: frequency unit 3 multiplies by 1000, period unit
 * 3 by 1e-6.
 */
#include "tools/UnitLists.h"

#include "waveform/NumberHelpers.h"

namespace tools {

double FrequencyInHertz(double value, int unit) {
  return value * waveform::IntPow(10.0, 3 * unit - 6);
}

double PeriodInSeconds(double value, int unit) {
  return value * waveform::IntPow(10.0, 3 - 3 * unit);
}

double Reciprocal1000(double value) {
  return (value > -1e-15 && value < 1e-15) ? 0.0 : 1000.0 / value;
}

}  // namespace tools
