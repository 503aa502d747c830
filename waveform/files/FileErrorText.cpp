/*
 * Turns framework file failures into the text that fills a status. A known errno, or else a known
 * cause, maps to one of the program's messages filled with the file name; otherwise the
 * framework's own message is used. TakeExceptionText deletes the exception after reading it, and
 * OpenForReading builds its read-failure status from the same text.
 */
#include "waveform/files/FileErrorText.h"

#include "platform/services/Texts.h"

#include <cerrno>

namespace {

// The program's own text for a file error's cause, in its language; 0 where
// only the system's words say it.
int CauseMessage(const CFileException& error) {
  // errno is consulted first; only 0 goes on to m_cause. A nonzero errno not listed gives 0
  // without looking at the cause.
  switch (error.m_nErrno) {
    case 0: break;
    case ENOENT: return WaveFileMessage::kFileNotFound;
    case ENOTDIR: return WaveFileMessage::kFileBadPath;
    case EACCES:
    case EPERM: return WaveFileMessage::kFileAccessDenied;
    case EISDIR: return WaveFileMessage::kFileIsAFolder;
    case ENAMETOOLONG: return WaveFileMessage::kFileNameTooLong;
    case ELOOP: return WaveFileMessage::kFileLinkLoop;
    case EIO: return WaveFileMessage::kFileHardIO;
    case ENOSPC: return WaveFileMessage::kFileDiskFull;
    default: return 0;
  }
  switch (error.m_cause) {
    case CFileException::fileNotFound: return WaveFileMessage::kFileNotFound;
    case CFileException::badPath: return WaveFileMessage::kFileBadPath;
    case CFileException::accessDenied: return WaveFileMessage::kFileAccessDenied;
    case CFileException::hardIO: return WaveFileMessage::kFileHardIO;
    case CFileException::diskFull: return WaveFileMessage::kFileDiskFull;
    default: return 0;
  }
}

CString ErrorText(const CException& error) {
  if (const auto* fileError = dynamic_cast<const CFileException*>(&error)) {
    const int message = CauseMessage(*fileError);
    // Message 0 means the program has no words of its own; an empty filled text also falls back to
    // the system's.
    const CString text = message ? services::FilledText(message, CString(), fileError->m_strFileName)
                                 : CString();
    if (!text.IsEmpty()) return text;
  }
  char text[512] = {};
  // On failure the buffer is made empty so no partial text is used.
  if (!error.GetErrorMessage(text, sizeof text)) text[0] = '\0';
  return CString(text);
}

}  // namespace

namespace files {

CString TakeExceptionText(CException* error) {
  CString text = ErrorText(*error);
  // The exception is deleted only after its text has been copied out.
  error->Delete();
  return text;
}

bool OpenForReading(CFile& file, const CString& path, WaveFileStatus& status) {
  CFileException error;
  // shareDenyWrite keeps other writers out while the file is being read.
  if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
    return true;
  status = WaveFileStatus::Failure(WaveFileMessage::kCannotReadFile, 0, ErrorText(error));
  return false;
}

}  // namespace files
