/*
 * Implements CFile over a POSIX file descriptor, together with the static status, rename and
 * remove helpers. Paths pass through AfxNativePath before any system call, while m_strFileName
 * keeps the absolute, normalised path AfxFullPath gives at open. Open and Remove report through a
 * CFileException filled by FillError, with OpenError turning ENOENT into the platform's code. The
 * other members throw, after CheckOpen confirms a descriptor, via ThrowErrno or
 * AfxThrowFileException. m_fd is -1 while closed, and ReleaseDescriptor clears it before close so
 * that a throwing Close still leaves the object closed.
 */
#include "platform/afx/File.h"

#include "platform/afx/FileErrors.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// ENOENT for a missing folder is the platform's "path not found".
LONG OpenError(int error, const CString& nativePath) {
  // ENOENT covers both a missing file and a missing folder: "a/b/c.txt" with no folder "a/b" gives
  // 3, while a bare name, whose parent is empty, keeps the table's 2.
  if (error == ENOENT) {
    const std::filesystem::path parent = std::filesystem::path(nativePath.str()).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return 3;  // ERROR_PATH_NOT_FOUND
  }
  return AfxOsErrorFromErrno(error);
}

void FillError(CFileException* pError, LONG osError, int nErrno, LPCSTR fileName) {
  // The last error is set even when pError is null.
  SetLastError(static_cast<DWORD>(osError));
  if (!pError) return;
  pError->m_cause = CFileException::OsErrorToException(osError);
  pError->m_lOsError = osError;
  pError->m_strFileName = fileName;
  pError->m_nErrno = nErrno;
}

}  // namespace

CString AfxNativePath(LPCSTR lpszPath) {
  CString path(lpszPath);
  path.Replace('\\', '/');
  return path;
}

CString AfxFullPath(LPCSTR lpszFileName) {
  std::error_code ec;
  const auto full = std::filesystem::absolute(AfxNativePath(lpszFileName).str(), ec);
  // When absolute fails, the name is returned as given; otherwise "." and ".." are resolved
  // lexically, so "/x/./y/../z" gives "/x/z".
  return ec ? CString(lpszFileName) : CString(full.lexically_normal().string());
}

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error)) error.Rethrow();
}

// Abort rather than Close, so destruction never throws.
CFile::~CFile() { Abort(); }

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Opening again silently closes the descriptor already held.
  Abort();
  const CString native = AfxNativePath(lpszFileName);
  int flags = O_CLOEXEC;
  // The low two bits choose the access; the value 3 fits no mode and fails with 87.
  switch (nOpenFlags & 3) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default:
      FillError(pError, 87, 0, lpszFileName);  // ERROR_INVALID_PARAMETER
      return FALSE;
  }
  // modeCreate truncates unless modeNoTruncate is also given; the share, text, binary and
  // no-inherit flags map to nothing, and O_CLOEXEC is always set.
  if (nOpenFlags & modeCreate) flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);
  const int fd = ::open(native, flags, 0666);
  if (fd < 0) {
    const int error = errno;
    FillError(pError, OpenError(error, native), error, lpszFileName);
    return FALSE;
  }
  struct stat info {};
  // Linux lets a folder be opened read-only, so it is rejected after the open with 5, and EISDIR
  // selects its own message.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);  // the platform opens no folder as a file
    FillError(pError, 5, EISDIR, lpszFileName);
    return FALSE;
  }
  m_fd = fd;
  m_strFileName = AfxFullPath(lpszFileName);
  return TRUE;
}

void CFile::CheckOpen() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, 6, m_strFileName);
}

void CFile::ThrowErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

void CFile::SetOpenError(CFileException* pError, int nErrno, LPCSTR lpszFileName) {
  FillError(pError, AfxOsErrorFromErrno(nErrno), nErrno, lpszFileName);
}

int CFile::ReleaseDescriptor() {
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  auto* out = static_cast<char*>(lpBuf);
  UINT done = 0;
  // Short reads and EINTR are retried, so fewer than nCount bytes come back only when read reports
  // end of file with 0.
  while (done < nCount) {
    const ssize_t n = ::read(m_fd, out + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

UINT CFile::ReadAt(ULONGLONG offset, void* lpBuf, UINT nCount) {
  CheckOpen();
  auto* out = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    // pread leaves the file position alone; adding done resumes after a short read at the right
    // offset.
    const ssize_t n = ::pread(m_fd, out + done, nCount - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno);
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  const auto* in = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = ::write(m_fd, in + done, nCount - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno);
    // A write that stores nothing is treated as disk full (112) rather than retried forever.
    if (n == 0) AfxThrowFileException(CFileException::diskFull, 112, m_strFileName);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // Checked before indexing kWhence, whose three entries follow begin, current and end.
  if (nFrom > end) AfxThrowInvalidArgException();
  const off_t position = ::lseek(m_fd, lOff, kWhence[nFrom]);
  if (position < 0) {
    if (errno == EINVAL)  // before the start of the file
      AfxThrowFileException(CFileException::badSeek, 131, m_strFileName);
    ThrowErrno(errno);
  }
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const {
  CheckOpen();
  const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
  if (position < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const {
  CheckOpen();
  struct stat info {};
  if (::fstat(m_fd, &info) != 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  // ftruncate both shortens and lengthens; a longer file reads as zeros past the old end.
  if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

void CFile::Flush() {
  CheckOpen();  // writes are unbuffered: nothing is held back
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = ReleaseDescriptor();
  // The descriptor is dropped before close, so even a failed close leaves the object closed; EINTR
  // is not reported.
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_fd >= 0) ::close(ReleaseDescriptor());
}

CString CFile::GetFileName() const {
  const CString native = AfxNativePath(m_strFileName);
  return native.Mid(native.ReverseFind('/') + 1);
}

CString CFile::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // dot > 0 keeps a name starting with '.', such as ".profile", whole; "a.tar.gz" gives "a.tar".
  return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  // Without a stored name this returns FALSE and leaves rStatus untouched.
  return !m_strFileName.IsEmpty() && GetStatus(m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
  const CString native = AfxNativePath(lpszFileName);
  struct stat info {};
  if (::stat(native, &info) != 0) {
    SetLastError(static_cast<DWORD>(OpenError(errno, native)));
    rStatus.m_szFullName[0] = '\0';
    return FALSE;
  }
  rStatus.m_ctime = CTime(info.st_ctime);
  rStatus.m_mtime = CTime(info.st_mtime);
  rStatus.m_atime = CTime(info.st_atime);
  // Folders report size 0.
  rStatus.m_size = S_ISDIR(info.st_mode) ? 0 : static_cast<ULONGLONG>(info.st_size);
  BYTE attribute = S_ISDIR(info.st_mode) ? directory : 0;
  // Read-only follows the owner's write bit alone.
  if (!(info.st_mode & S_IWUSR)) attribute |= readOnly;
  const CString full = AfxFullPath(lpszFileName);
  const CString name = full.Mid(full.ReverseFind('/') + 1);
  // A name beginning with '.' is hidden, except "." itself and "..".
  if (name.GetLength() > 1 && name[0] == '.' && name != "..") attribute |= hidden;
  rStatus.m_attribute = attribute;
  // snprintf cuts a path longer than the buffer and always terminates it.
  std::snprintf(rStatus.m_szFullName, sizeof rStatus.m_szFullName, "%s", full.GetString());
  return TRUE;
}

void CFile::SetStatus(LPCSTR lpszFileName, const CFileStatus& status) {
  const CString native = AfxNativePath(lpszFileName);
  struct stat info {};
  if (::stat(native, &info) != 0) CFileException::ThrowErrno(errno, lpszFileName);
  // Keeps the permission bits; read-only clears every write bit, while writable adds only the
  // owner's.
  mode_t mode = info.st_mode & 07777;
  mode =
      (status.m_attribute & readOnly) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(native, mode) != 0) CFileException::ThrowErrno(errno, lpszFileName);
  // A time of 0 means unchanged, so UTIME_OMIT leaves that stamp alone.
  if (status.m_mtime.GetTime() != 0 || status.m_atime.GetTime() != 0) {
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (status.m_atime.GetTime() != 0)
      times[0] = {static_cast<time_t>(status.m_atime.GetTime()), 0};
    if (status.m_mtime.GetTime() != 0)
      times[1] = {static_cast<time_t>(status.m_mtime.GetTime()), 0};
    if (::utimensat(AT_FDCWD, native, times, 0) != 0)
      CFileException::ThrowErrno(errno, lpszFileName);
  }
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  const CString from = AfxNativePath(lpszOldName);
  const CString to = AfxNativePath(lpszNewName);
  struct stat info {};
  // lstat checks the link itself, not its target; an existing destination fails with 183
  // (accessDenied) instead of being replaced as rename would.
  if (::lstat(from, &info) != 0) CFileException::ThrowErrno(errno, lpszOldName);
  if (::lstat(to, &info) == 0)
    CFileException::ThrowOsError(183, lpszOldName);  // ERROR_ALREADY_EXISTS
  if (::rename(from, to) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName) {
  const CString native = AfxNativePath(lpszFileName);
  // Failures, a folder given as the name included, go through OpenError, so a missing folder
  // reports 3.
  if (::unlink(native) != 0) {
    CFileException error;
    const int cause = errno;
    FillError(&error, OpenError(cause, native), cause, lpszFileName);
    error.Rethrow();
  }
}
