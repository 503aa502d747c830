#include "platform/afx/FileErrors.h"

#include "platform/afx/FileException.h"

#include <cerrno>
#include <system_error>

namespace {

struct ErrnoRow {
  int error;
  LONG osError;
  // The text that names this cause, %1 the file; none where only the
  // system's own words say it truly.
  const char* text;
};

// errno -> the platform's error code, and the text of the failure.
constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, 2, "%1 was not found."},              // ERROR_FILE_NOT_FOUND
    {ENOTDIR, 3, "%1 contains an invalid path."},  // ERROR_PATH_NOT_FOUND
    {EMFILE, 4, "%1 could not be opened because there are too many open files."},
    {ENFILE, 4, "%1 could not be opened because there are too many open files."},
    {EACCES, 5, "Access to %1 was denied."},  // ERROR_ACCESS_DENIED
    {EPERM, 5, "Access to %1 was denied."},
    // The platform opens no folder as a file and says access was denied;
    // the text says what the name really is.
    {EISDIR, 5, "%1 is a folder, not a file."},
    {EBADF, 6, "An invalid file handle was associated with %1."},        // ERROR_INVALID_HANDLE
    {ENOMEM, 8, nullptr},                                                // ERROR_NOT_ENOUGH_MEMORY
    {EROFS, 19, nullptr},                                                // ERROR_WRITE_PROTECT
    {EXDEV, 17, nullptr},                                                // ERROR_NOT_SAME_DEVICE
    {ESPIPE, 25, "Seek failed on %1."},                                  // ERROR_SEEK
    {EIO, 31, "A hardware I/O error was reported while accessing %1."},  // ERROR_GEN_FAILURE
    {EBUSY, 32, "A sharing violation occurred while accessing %1."},     // ERROR_SHARING_VIOLATION
    {ETXTBSY, 32, nullptr},
    {EEXIST, 80, nullptr},                           // ERROR_FILE_EXISTS
    {EINVAL, 87, nullptr},                           // ERROR_INVALID_PARAMETER
    {ENOSPC, 112, "Disk full while accessing %1."},  // ERROR_DISK_FULL
    {EDQUOT, 112, nullptr},
    {ELOOP, 123, "%1 leads round a loop of symbolic links."},  // ERROR_INVALID_NAME
    {ENOTEMPTY, 145, nullptr},                                 // ERROR_DIR_NOT_EMPTY
    {ENAMETOOLONG, 206, "The name %1 is too long."},           // ERROR_FILENAME_EXCED_RANGE
};

const ErrnoRow* RowOf(int nErrno) {
  for (const auto& row : kErrnoTable) {
    if (row.error == nErrno) return &row;
  }
  return nullptr;
}

struct CauseRow {
  LONG osError;
  int cause;
};

// The platform's error code -> CFileException cause.
constexpr CauseRow kCauseTable[] = {
    {2, CFileException::fileNotFound},
    {3, CFileException::badPath},
    {4, CFileException::tooManyOpenFiles},
    {5, CFileException::accessDenied},
    {6, CFileException::invalidFile},
    {15, CFileException::badPath},  // ERROR_INVALID_DRIVE
    {16, CFileException::removeCurrentDir},
    {19, CFileException::accessDenied},
    {25, CFileException::badSeek},
    {31, CFileException::hardIO},
    {32, CFileException::sharingViolation},
    {33, CFileException::lockViolation},
    {38, CFileException::endOfFile},
    {39, CFileException::diskFull},
    {80, CFileException::accessDenied},
    {82, CFileException::directoryFull},  // ERROR_CANNOT_MAKE
    {112, CFileException::diskFull},
    {123, CFileException::badPath},
    {131, CFileException::badSeek},
    {161, CFileException::badPath},  // ERROR_BAD_PATHNAME
    {183, CFileException::accessDenied},
    {206, CFileException::badPath},
    {267, CFileException::badPath},  // ERROR_DIRECTORY
};

}  // namespace

LONG AfxOsErrorFromErrno(int nErrno) {
  const ErrnoRow* row = RowOf(nErrno);
  return row ? row->osError : 1;  // ERROR_INVALID_FUNCTION: no closer code
}

CString AfxFileErrnoText(int nErrno) {
  if (const ErrnoRow* row = RowOf(nErrno); row && row->text) return row->text;
  return "An error occurred while accessing %1: " +
         CString(std::generic_category().message(nErrno).c_str()) + ".";
}

int AfxFileCauseFromOsError(LONG lOsError) {
  for (const auto& row : kCauseTable) {
    if (row.osError == lOsError) return row.cause;
  }
  return CFileException::genericException;
}
