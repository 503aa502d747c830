/*
 * Decides the Save and Save As steps without any dialog. PlanPlainSave chooses between writing the
 * stored path and asking for a file, CheckChosenSaveFile vets a choice made in the dialog, and
 * MarkWaveSaved updates the record only after a write has succeeded.
 */
#include "waveform/files/SavePlan.h"

#include "waveform/files/WaveFileStatus.h"

namespace files {

SavePlan PlanPlainSave(const CWaveData& wave) {
  SavePlan plan;
  plan.layout = CsvLayoutOfSaveType(wave.savetype);
  // The plan keeps askForFile true and an empty path, so the caller falls back to the dialog.
  if (wave.filepath.IsEmpty() || IsBinaryWaveName(wave.filepath)) return plan;
  plan.askForFile = false;
  plan.path = wave.filepath;
  return plan;
}

CString SaveDialogInitialName(const CWaveData& wave) {
  CString name = wave.wavename;
  name += ".csv";
  return name;
}

int CheckChosenSaveFile(const CString& title, const CString& path, bool nameUsedByOther) {
  if (title.Find(' ') >= 0) return kMsgTitleHasBlank;
  if (IsBinaryWaveName(path)) return WaveFileMessage::kSaveNotCsv;
  if (nameUsedByOther) return kMsgNameOpen;
  return 0;
}

void MarkWaveSaved(CWaveData& wave, const CString& path, CsvLayout layout, bool plainSave) {
  wave.filepath = path;
  wave.savetype = static_cast<int>(layout);
  if (plainSave) wave.saved = true;
}

}  // namespace files
