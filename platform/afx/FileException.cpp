/*
 * Implements CFileException: building, clearing, throwing and describing file failures. The cause
 * comes from the platform's error code through AfxFileCauseFromOsError, and an errno is first
 * turned into that code by AfxOsErrorFromErrno. ThrowErrno keeps the errno so GetErrorMessage can
 * prefer the errno's text to the cause's. Exceptions are thrown as heap pointers.
 */
#include "platform/afx/FileException.h"

#include "platform/afx/FileErrors.h"
#include "platform/win/LastError.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// By cause; %1 stands for the file name.
constexpr const char* kCauseTexts[] = {
    "No error occurred.",
    "An unexpected error occurred while accessing %1.",
    "%1 was not found.",
    "%1 contains an invalid path.",
    "%1 could not be opened because there are too many open files.",
    "Access to %1 was denied.",
    "An invalid file handle was associated with %1.",
    "%1 could not be removed because it is the current directory.",
    "%1 could not be created because the directory is full.",
    "Seek failed on %1.",
    "A hardware I/O error was reported while accessing %1.",
    "A sharing violation occurred while accessing %1.",
    "A locking violation occurred while accessing %1.",
    "Disk full while accessing %1.",
    "An attempt was made to access %1 past its end.",
};

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

void CFileException::Clear() {
  m_cause = none;
  // -1 marks the absence of a platform error code.
  m_lOsError = -1;
  m_strFileName.Empty();
  m_nErrno = 0;
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  const int count = static_cast<int>(std::size(kCauseTexts));
  // An errno picks its own text; otherwise the cause indexes kCauseTexts, and a cause outside it
  // falls back to the generic text.
  CString text =
      m_nErrno != 0
          ? AfxFileErrnoText(m_nErrno)
          : CString(kCauseTexts[(m_cause >= 0 && m_cause < count) ? m_cause : genericException]);
  // An empty file name reads as "an unnamed file" in the message.
  text.Replace("%1", m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
  AfxCopyErrorText(lpszError, nMaxError, text);
  return TRUE;
}

void CFileException::Rethrow() const {
  auto* error = new CFileException(m_cause, m_lOsError, m_strFileName);
  // The constructor takes no errno, so it is copied separately.
  error->m_nErrno = m_nErrno;
  throw error;
}

int CFileException::OsErrorToException(LONG lOsError) { return AfxFileCauseFromOsError(lOsError); }

int CFileException::ErrnoToException(int nErrno) {
  return AfxFileCauseFromOsError(AfxOsErrorFromErrno(nErrno));
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
  SetLastError(static_cast<DWORD>(lOsError));
  AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName) {
  const LONG osError = AfxOsErrorFromErrno(nErrno);
  SetLastError(static_cast<DWORD>(osError));
  // Built on the stack and thrown through Rethrow, which carries m_nErrno into the heap copy.
  CFileException error(OsErrorToException(osError), osError, lpszFileName);
  error.m_nErrno = nErrno;
  error.Rethrow();
}

// Unlike ThrowOsError and ThrowErrno, this leaves the thread's last error as it is.
void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
