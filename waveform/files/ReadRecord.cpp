/*
 * Completes a record just read from a file. The samples are copied into thedata unless the reader
 * already wrote them there, or a planned display is installed. FillReadRecord then sets the saved
 * state, path, header-CSV save type, frequency and period, counts, Y span, amplitude and offset.
 * The display is set up before FillReadRecord in both overloads.
 */
#include "waveform/files/ReadRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace files {

double CalcAxisSpan(float largest, float smallest) {
  // 2.9999 truncates to 2 and -3.0 to 3, so whole is 3 and the span is 8.
  const double whole = std::max(std::trunc(std::fabs(static_cast<double>(largest))),
                                std::trunc(std::fabs(static_cast<double>(smallest))));
  return 2.0 * (whole + 1.0);
}

}  // namespace files

namespace {

// Every field but the samples and the display.
void FillReadRecord(CWaveData& wave, const CString& path, const CString& title, unsigned int n,
                    float largest, float smallest, double frequency) {
  wave.wavename = title;
  wave.filepath = path;
  wave.saved = true;
  wave.savetype = 1;  // header CSV
  wave.freq = frequency;
  wave.frequnit = 2;  // Hz
  // Hz to ms: 1000 Hz gives a period of 1 ms.
  wave.period = 1000.0 / frequency;
  wave.periodunit = 2;  // ms
  wave.timemode = 0;
  wave.pointcount = static_cast<int>(n);
  wave.samplecount = static_cast<int>(n);
  const double high = largest, low = smallest;
  wave.span = files::CalcAxisSpan(largest, smallest);
  wave.spanunit = 0;
  wave.vpp = high - low;
  wave.vppunit = 0;
  // The midpoint of the extremes: high 3 and low -1 give vpp 4 and offset 1.
  wave.offset = (high - low) / 2.0 + low;
  wave.offsetunit = 0;
  wave.phase = 0.0;
  wave.cursorson = false;
}

}  // namespace

namespace files {

void CompleteReadRecord(CWaveData& wave, const CString& path, const CString& title,
                        const float* samples, unsigned int n, float largest, float smallest,
                        double frequency) {
  // When samples already point into thedata, the reader filled it in place and no copy is needed.
  if (wave.thedata.GetData() != samples) {
    wave.thedata.SetSize(n, TRUE);
    if (n) std::memcpy(wave.thedata.GetData(), samples, sizeof(float) * n);
  }
  // Decimation runs after the samples are in thedata, since it works from them.
  waveform::DisplayDecimation(wave);
  FillReadRecord(wave, path, title, n, largest, smallest, frequency);
}

void CompleteReadRecord(CWaveData& wave, const CString& path, const CString& title,
                        WaveDisplay&& display, float largest, float smallest) {
  waveform::InstallDisplay(wave, std::move(display));
  // The count comes from thedata, which the reader filled itself.
  FillReadRecord(wave, path, title, wave.thedata.GetSize(), largest, smallest, kDefaultFrequency);
}

}  // namespace files
