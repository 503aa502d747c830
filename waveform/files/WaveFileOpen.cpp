/*
 * Maps a file extension to a reader, checks a title before a waveform takes it, and dispatches the
 * read. The CSV and DAT readers are built over the caller's record and their status is returned,
 * while BIN goes through ReadBinWaveFile.
 */
#include "waveform/files/WaveFileOpen.h"

#include "waveform/files/BinWaveReader.h"
#include "waveform/files/CsvWaveReader.h"
#include "waveform/files/DatWaveReader.h"

namespace files {

WaveFileKind WaveFileKindOf(const CString& extension) {
  if (extension == "csv" || extension == "CSV") return WaveFileKind::Csv;
  if (extension == "bin" || extension == "BIN") return WaveFileKind::Bin;
  if (extension == "dat" || extension == "DAT") return WaveFileKind::Dat;
  return WaveFileKind::Unknown;
}

int CheckOpenTitle(const CString& title, bool nameInUse) {
  if (title.Find(' ') >= 0) return kMsgTitleHasBlank;
  if (nameInUse) return kMsgNameOpen;
  return 0;
}

int ReadFailureMessage(WaveFileKind kind) {
  switch (kind) {
    case WaveFileKind::Csv: return kMsgCsvReadFailed;
    case WaveFileKind::Bin: return kMsgBinReadFailed;
    case WaveFileKind::Dat: return kMsgDatReadFailed;
    case WaveFileKind::Unknown: break;
  }
  // Unknown, and any value outside the enum, falls through to kUnknownFileType.
  return WaveFileMessage::kUnknownFileType;
}

WaveFileStatus ReadWaveFile(WaveFileKind kind, const CString& path, const CString& title,
                            CWaveData& wave) {
  switch (kind) {
    case WaveFileKind::Csv: {
      read_csv_wave_data_main_t reader(wave);
      // read_file's return value is dropped; the status carries either success or the failure
      // message.
      reader.read_file(path, title);
      return reader.status();
    }
    case WaveFileKind::Dat: {
      read_dat_wave_data_main_t reader(wave);
      reader.read_file(path, title);
      return reader.status();
    }
    case WaveFileKind::Bin: return ReadBinWaveFile(path, title, wave);
    case WaveFileKind::Unknown: break;
  }
  // A kind with no reader gets a failure status and leaves wave untouched.
  return WaveFileStatus::Failure(WaveFileMessage::kUnknownFileType);
}

}  // namespace files
