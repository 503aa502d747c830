/*
 * Gives CFile a stdio stream. Open lets CFile::Open make the descriptor, takes it back with
 * ReleaseDescriptor and wraps it with fdopen; in text mode the result is wrapped again by
 * AfxOpenTextStream. Each read, write and seek goes through m_pStream after CheckStream has thrown
 * invalidFile if there is none, and a failing stream call becomes a CFileException through
 * ThrowStreamError. m_bCloseOnDelete says whether the stream is this object's to close: false for
 * a stream handed in, true for one opened here, and Close, Abort and the destructor go by it.
 */
#include "platform/afx/StdioFile.h"

#include "platform/afx/TextModeStream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(std::FILE* pOpenStream) : m_pStream(pOpenStream), m_bCloseOnDelete(false) {
  if (!pOpenStream) AfxThrowInvalidArgException();
}

CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  // Open fills error rather than throwing, so the constructor throws that filled exception itself.
  if (!Open(lpszFileName, nOpenFlags, &error)) error.Rethrow();
}

CStdioFile::~CStdioFile() {
  if (m_bCloseOnDelete) Abort();
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Drops any stream held from before. The flag is set next, so a stream opened by this call is
  // closed when the object dies.
  Abort();
  m_bCloseOnDelete = true;
  if (!CFile::Open(lpszFileName, nOpenFlags, pError)) return FALSE;
  // The descriptor leaves CFile's keeping here, so from now on only the stream or the error paths
  // below close it.
  const int fd = ReleaseDescriptor();
  // The low two bits of the flags pick the fdopen mode. fdopen never truncates, so modeCreate's
  // emptying was already done by CFile::Open.
  const UINT access = nOpenFlags & 3;
  const char* mode = access == modeWrite ? "wb" : access == modeReadWrite ? "r+b" : "rb";
  std::FILE* binary = ::fdopen(fd, mode);
  // Nothing owns the descriptor yet, so it must be closed here or it would leak.
  if (!binary) {
    SetOpenError(pError, errno, lpszFileName);
    ::close(fd);
    return FALSE;
  }
  m_pStream = (nOpenFlags & typeBinary) ? binary : AfxOpenTextStream(binary);
  if (!m_pStream) {
    SetOpenError(pError, errno, lpszFileName);
    std::fclose(binary);
    return FALSE;
  }
  return TRUE;
}

void CStdioFile::CheckStream() const {
  if (!m_pStream) AfxThrowFileException(CFileException::invalidFile, 6, GetFilePath());
}

// errno is read before clearerr so the cause is kept. Clearing the error flag lets the next call
// start clean, and an errno of 0 is reported as EIO.
void CStdioFile::ThrowStreamError() const {
  const int error = errno;
  std::clearerr(m_pStream);
  CFileException::ThrowErrno(error ? error : EIO, GetFilePath());
}

// Reads in 256-byte pieces until a newline, so a line of any length comes back whole, without its
// newline. FALSE only when nothing at all was read: "\n" gives an empty string and TRUE, and a
// last line without a newline also gives TRUE.
BOOL CStdioFile::ReadString(CString& rString) {
  CheckStream();
  std::string line;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, m_pStream)) {
    line += chunk;
    if (!line.empty() && line.back() == '\n') break;
  }
  if (std::ferror(m_pStream)) ThrowStreamError();
  if (line.empty()) {
    rString.Empty();
    return FALSE;
  }
  if (line.back() == '\n') line.pop_back();
  rString = CString(line);
  return TRUE;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
  CheckStream();
  if (!lpsz || nMax == 0) AfxThrowInvalidArgException();
  // fgets reads at most nMax - 1 bytes, keeps the newline and adds the terminating zero. Null with
  // no stream error means end of file.
  char* result = std::fgets(lpsz, static_cast<int>(nMax), m_pStream);
  if (!result && std::ferror(m_pStream)) ThrowStreamError();
  return result;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
  CheckStream();
  if (!lpsz) AfxThrowInvalidArgException();
  if (std::fputs(lpsz, m_pStream) == EOF) ThrowStreamError();
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  CheckStream();
  const std::size_t n = std::fread(lpBuf, 1, nCount, m_pStream);
  // A short count without ferror is the end of the file and is returned, not thrown.
  if (n < nCount && std::ferror(m_pStream)) ThrowStreamError();
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  CheckStream();
  if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) ThrowStreamError();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckStream();
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // An nFrom above end is refused before it indexes kWhence.
  if (nFrom > end) AfxThrowInvalidArgException();
  if (fseeko(m_pStream, lOff, kWhence[nFrom]) != 0) {
    // EINVAL, such as a position before the start, is reported as badSeek instead of the generic
    // errno mapping.
    if (errno == EINVAL) AfxThrowFileException(CFileException::badSeek, 131, GetFilePath());
    ThrowStreamError();
  }
  return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const {
  CheckStream();
  const off_t position = ftello(m_pStream);
  if (position < 0) ThrowStreamError();
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile::GetLength() const {
  CheckStream();
  const off_t here = ftello(m_pStream);
  // Finds the length by seeking to the end and then back to where it was, so the position is
  // unchanged afterwards.
  if (here < 0 || fseeko(m_pStream, 0, SEEK_END) != 0) ThrowStreamError();
  const off_t length = ftello(m_pStream);
  if (length < 0 || fseeko(m_pStream, here, SEEK_SET) != 0) ThrowStreamError();
  return static_cast<ULONGLONG>(length);
}

void CStdioFile::SetLength(ULONGLONG) { AfxThrowNotSupportedException(); }

void CStdioFile::Flush() {
  if (m_pStream && std::fflush(m_pStream) != 0) ThrowStreamError();
}

void CStdioFile::Close() {
  if (!m_pStream) return;
  std::FILE* stream = m_pStream;
  // The pointer is cleared before fclose, so even if closing throws, the object is already closed.
  m_pStream = nullptr;
  if (m_bCloseOnDelete && std::fclose(stream) != 0)
    CFileException::ThrowErrno(errno ? errno : EIO, GetFilePath());
}

void CStdioFile::Abort() {
  if (!m_pStream) return;
  // Unlike Close, a failing fclose is ignored here, so Abort can run from the destructor without
  // throwing.
  if (m_bCloseOnDelete) std::fclose(m_pStream);
  m_pStream = nullptr;
}
