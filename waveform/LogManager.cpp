/*
 * Keeps the equation history as text logs. AppendLine opens the named log through OpenLogFile,
 * writes one line at its end and closes it again, so no file stays open between lines. OpenLogFile
 * makes the writable Equations folder when it is missing, and seeds a log that is not there yet
 * with a copy of the shipped one. EquationHistoryPath returns the written file when it exists,
 * else the shipped one. A log that cannot be opened ends in a message box rather than an
 * exception.
 */
#include "waveform/LogManager.h"

#include "platform/afx/FileException.h"
#include "platform/services/Services.h"
#include "platform/win/ProgramFiles.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

CString ShippedEquationFolder() { return CString((ShippedFolder() + "Equations/").c_str()); }

// Nothing the user saved is dropped without a word.
void ReportUnwritable(const CString& path) {
  CString text;
  text.Format(
      "The equation could not be kept in the history: %s cannot be written.\n"
      "无法将公式保存到公式库：无法写入 %s。",
      path.GetString(), path.GetString());
  services::ShowMessageBox(nullptr, text, nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

namespace waveform {

CString EquationFolder() {
  return CString((WritableDataFolder() + "Equations/").c_str());
}

CString EquationHistoryPath() {
  const CString own = EquationFolder() + "Equations.txt";
  std::error_code error;
  // The error_code overload means an unreadable path counts as absent, so the shipped file is
  // returned instead of an exception being thrown.
  return fs::exists(own.str(), error) ? own : ShippedEquationFolder() + "Equations.txt";
}

}  // namespace waveform

CLog_Manager::~CLog_Manager() { CloseLogFile(); }

bool CLog_Manager::OpenLogFile(const CString& name) {
  CloseLogFile();
  const CString folder = waveform::EquationFolder();
  const CString path = folder + name + ".txt";
  std::error_code error;
  // is_directory is tested first because create_directories also returns false when the folder
  // already exists.
  if (!fs::is_directory(folder.str(), error) && !fs::create_directories(folder.str(), error))
    return false;
  // A user's first line goes after the lines the program shipped with.
  const CString shipped = ShippedEquationFolder() + name + ".txt";
  // The paths are equal when the writable folder is the shipped one; the copy is then skipped.
  if (shipped != path && !fs::exists(path.str(), error) && fs::exists(shipped.str(), error))
    fs::copy_file(shipped.str(), path.str(), error);
  return m_file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                               CFile::typeText) != FALSE;
}

void CLog_Manager::AppendLine(const CString& name, const CString& text, int) {
  if (!OpenLogFile(name)) {
    ReportUnwritable(waveform::EquationFolder() + name + ".txt");
    return;
  }
  try {
    m_file.SeekToEnd();
    m_file.WriteString(text + "\n");
  } catch (CFileException* e) {
    // A write error is the caller's to see, as any file error; close first.
    CloseLogFile();
    throw;
  }
  CloseLogFile();
}

bool CLog_Manager::CloseLogFile() {
  if (m_file.IsOpen()) m_file.Close();
  return true;
}
