/*
 * Builds failure statuses and turns a status into the text a message box shows, filling its
 * placeholders through services::FillPlaceholders.
 */
#include "waveform/files/WaveFileStatus.h"

#include "platform/services/Texts.h"

WaveFileStatus WaveFileStatus::Failure(int id, long long line, CString detail) {
  WaveFileStatus status;
  status.messageId = id;
  status.line = line;
  status.detail = std::move(detail);
  return status;
}

namespace files {

CString FillWaveFileMessage(const CString& text, const WaveFileStatus& status,
                            const CString& name) {
  return services::FillPlaceholders(
      text, status.line > 0 ? CString(std::to_string(status.line)) : name, status.detail);
}

CString WaveFileMessageText(const WaveFileStatus& status, const CString& name) {
  return FillWaveFileMessage(services::TextOf(status.messageId), status, name);
}

}  // namespace files
