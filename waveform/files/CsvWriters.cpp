/*
 * Writes a waveform record's samples as one of two CSV texts. WriteCsv refuses a binary-looking
 * name, opens a ReplacingFile, runs a row writer, turns a framework exception into a status, and
 * commits, so the target is replaced only by complete text. The row writers ask Room for the
 * longest text a row can take, format numbers straight into the file's block with the SampleText
 * functions, then Advance by the bytes actually written. The header layout first appends
 * HeaderCsvHead. AmplitudeCsvSize formats each sample the same way to predict the amplitude file's
 * length.
 */
#include "waveform/files/CsvWriters.h"

#include "platform/afx/CrtScan.h"
#include "platform/win/CrtFormat.h"
#include "waveform/files/ReplacingFile.h"
#include "waveform/files/SampleText.h"

namespace {

constexpr char kEnd[] = "\r\n";
constexpr char kAmplitudeTitle[] = "Amplitude\r\n";

// The record's frequency in hertz by its unit (uHz, mHz, Hz, kHz, MHz).
double FrequencyInHertz(double value, int unit) {
  // Unit 2 (Hz) and any unknown unit fall to the default and keep the value; 5 with unit 3 gives
  // 5000 Hz.
  switch (unit) {
    case 0: return value / 1000000.0;
    case 1: return value / 1000.0;
    case 3: return value * 1000.0;
    case 4: return value * 1000000.0;
    default: return value;
  }
}

// A value in volts by its unit (1 mV, any other V).
double InVolts(double value, int unit) { return unit == 1 ? value / 1000.0 : value; }

std::string FrequencyText(const CWaveData& wave) {
  return CrtFormat("%0.9f", FrequencyInHertz(wave.freq, wave.frequnit));
}

void WriteHeaderRows(const CWaveData& wave, ReplacingFile& file) {
  const unsigned n = wave.thedata.GetSize();
  const float* samples = wave.thedata.GetData();
  // f is read back from the nine-decimal text rather than taken from wave.freq, so the x column
  // agrees with the frequency line a reader sees.
  const auto f = static_cast<float>(CrtAtof(FrequencyText(wave).c_str()));
  // With n = 4 and f = 1000 the span is 4000, so row 1's x is 1/4000, written as 2.500000e-004.
  const long double span = static_cast<long double>(n) * f;
  for (unsigned i = 0; i < n; ++i) {
    // Two number texts plus the comma, CR and LF.
    char* out = file.Room(2 * kMaxSampleText + 3);
    char* end = files::AppendExponent6(out, static_cast<float>(static_cast<long double>(i) / span));
    *end++ = ',';
    end = files::AppendFixed5(end, samples[i]);
    *end++ = '\r';
    *end++ = '\n';
    // Only the bytes actually formatted are kept; the rest of the reserved room is reused by the
    // next row.
    file.Advance(end - out);
  }
}

void WriteAmplitudeRows(const CWaveData& wave, ReplacingFile& file) {
  const unsigned n = wave.thedata.GetSize();
  const float* samples = wave.thedata.GetData();
  // sizeof counts the terminator, which is left out.
  file.Append(kAmplitudeTitle, sizeof kAmplitudeTitle - 1);
  for (unsigned i = 0; i < n; ++i) {
    char* out = file.Room(kMaxSampleText + 2);
    char* end = files::AppendFixed5(out, samples[i]);
    *end++ = '\r';
    *end++ = '\n';
    file.Advance(end - out);
  }
}

template <class Rows>
WaveFileStatus WriteCsv(const CString& path, Rows rows) {
  // Checked before anything is created, so a refused name leaves no temporary file behind.
  if (files::IsBinaryWaveName(path)) return WaveFileStatus::Failure(WaveFileMessage::kSaveNotCsv);
  WaveFileStatus status;
  ReplacingFile file(path);
  if (!file.Open(status)) return status;
  try {
    rows(file);
  } catch (CException* e) {
    // Returning destroys file, whose destructor aborts and removes the temporary file.
    return file.Failure(e);
  }
  // A failed Commit leaves m_committed clear, so the destructor removes the temporary file as
  // well.
  file.Commit(status);
  return status;
}

}  // namespace

namespace files {

CsvLayout CsvLayoutOfSaveType(int savetype) {
  // 0 and every value other than 1 give the amplitude layout.
  return savetype == 1 ? CsvLayout::Header : CsvLayout::Amplitude;
}

bool IsBinaryWaveName(const CString& path) {
  const CString native = AfxNativePath(path);
  // ReverseFind gives -1 without a slash, so the +1 makes the whole path the name.
  const CString name = native.Mid(native.ReverseFind('/') + 1);
  const int dot = name.ReverseFind('.');
  // A name without a dot is never refused; ".bin" has its dot at 0 and is.
  if (dot < 0) return false;
  CString extension = name.Mid(dot + 1);
  extension.MakeLower();
  return extension == "dat" || extension == "bin";
}

std::string HeaderCsvHead(const CWaveData& wave) {
  std::string head;
  CrtAppendFormat(head, "data length,%u%s", wave.thedata.GetSize(), kEnd);
  head += "frequency," + FrequencyText(wave) + kEnd;
  CrtAppendFormat(head, "amp,%0.9f%s", InVolts(wave.span, wave.spanunit), kEnd);
  CrtAppendFormat(head, "offset,%0.9f%s", InVolts(wave.offset, wave.offsetunit), kEnd);
  CrtAppendFormat(head, "phase,%0.9f%s", wave.phase, kEnd);
  // Seven CR LF pairs after the five value lines, so "xpos,value" is the thirteenth line.
  for (int i = 0; i < 7; ++i) head += kEnd;
  head += "xpos,value";
  head += kEnd;
  return head;
}

WaveFileStatus WriteHeaderCsvFile(const CWaveData& wave, const CString& path) {
  return WriteCsv(path, [&](ReplacingFile& file) {
    const std::string head = HeaderCsvHead(wave);
    file.Append(head.data(), head.size());
    WriteHeaderRows(wave, file);
  });
}

WaveFileStatus WriteAmplitudeCsvFile(const CWaveData& wave, const CString& path) {
  return WriteCsv(path, [&](ReplacingFile& file) { WriteAmplitudeRows(wave, file); });
}

WaveFileStatus WriteWaveCsvFile(const CWaveData& wave, const CString& path, CsvLayout layout) {
  return layout == CsvLayout::Header ? WriteHeaderCsvFile(wave, path)
                                     : WriteAmplitudeCsvFile(wave, path);
}

unsigned long long AmplitudeCsvSize(const CWaveData& wave) {
  // Each sample adds its text length plus 2 for CR LF, the same bytes WriteAmplitudeRows writes.
  unsigned long long size = sizeof kAmplitudeTitle - 1;
  const float* samples = wave.thedata.GetData();
  // AppendFixed5 needs kMaxSampleText characters of room.
  char text[kMaxSampleText];
  for (unsigned i = 0; i < wave.thedata.GetSize(); ++i)
    size += AppendFixed5(text, samples[i]) - text + 2;
  return size;
}

}  // namespace files
