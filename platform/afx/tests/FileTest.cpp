/*
 * Tests for CFile, CMemFile and CTime. The opening tests check that each failure carries its
 * cause, its OS error, its file name and a message built around the path. They bring about the
 * failures for real: a missing file, a folder, links that point at each other and a file with no
 * permissions. Where the tests run as root, the permission case is run as an unprivileged user on
 * its own thread. Other tests check reading, writing, seeking, length, truncation, static rename,
 * remove and status, and ReadAt on disk and in memory. Every file is made in a TempFolder that is
 * removed afterwards.
 */
#include "platform/afx/File.h"
#include "platform/afx/MemFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sys/fsuid.h>
#include <thread>
#include <unistd.h>

namespace {

// One expected open failure. The message checked is before + path + after.
struct OpenFailureRow {
  const char* name;
  std::string path;
  UINT flags;
  int cause;
  LONG osError;
  const char* before;  // the text, either side of the path
  const char* after;
  // Set for the permission row only: root would pass the mode check and the open would succeed.
  bool unprivileged = false;  // tried without root's right to pass over modes
};

// Runs open as a user without root's right to pass over modes, where the
// tests run as root: the file-system user of this thread alone is changed.
template <class F>
void AsUnprivileged(F&& open) {
  // A test process that is not root is refused by the mode anyway, so open runs as it is.
  if (::geteuid() != 0) return open();
  // setfsuid changes the file-system user of the calling thread only, so a new thread keeps the
  // rest of the test process as it was.
  std::thread([&] {
    ::setfsuid(65534);
    open();
  }).join();
}

// Each cause the system reports is named as it is; the causes keep the
// framework's values, which callers compare.
TEST(CFile, OpenFailuresCarryCauseErrorAndName) {
  TempFolder folder;
  std::ofstream(folder / "exists.txt") << "x";
  std::ofstream(folder / "locked.txt") << "x";
  // The file keeps no permissions for anyone, so only root could open it.
  std::filesystem::permissions(folder / "locked.txt", std::filesystem::perms::none);
  // Only the file's own mode keeps another user out.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  // Each link points at the other, so resolving either one never reaches a file.
  std::filesystem::create_symlink(folder / "loop-b", folder / "loop-a");
  std::filesystem::create_symlink(folder / "loop-a", folder / "loop-b");
  // A single name 300 characters long, more than one path component may hold.
  const std::string longName = folder / std::string(300, 'n');
  const OpenFailureRow rows[] = {
      {"missing file", folder / "missing.txt", CFile::modeRead, CFileException::fileNotFound, 2, "",
       " was not found."},
      {"missing folder", folder / "none/file.txt", CFile::modeCreate | CFile::modeWrite,
       CFileException::badPath, 3, "", " was not found."},
      {"a folder", folder.path().string(), CFile::modeRead, CFileException::accessDenied, 5, "",
       " is a folder, not a file."},
      {"file as folder", folder / "exists.txt/x", CFile::modeRead, CFileException::badPath, 3, "",
       " contains an invalid path."},
      {"no permission", folder / "locked.txt", CFile::modeRead, CFileException::accessDenied, 5,
       "Access to ", " was denied.", true},
      {"name too long", longName, CFile::modeRead, CFileException::badPath, 206, "The name ",
       " is too long."},
      {"loop of links", folder / "loop-a", CFile::modeRead, CFileException::badPath, 123, "",
       " leads round a loop of symbolic links."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CFile file;
    CFileException error;
    // Captures file and error by reference, so the same check works on the thread AsUnprivileged
    // starts.
    auto open = [&] { EXPECT_FALSE(file.Open(row.path.c_str(), row.flags, &error)); };
    if (row.unprivileged)
      AsUnprivileged(open);
    else
      open();
    EXPECT_EQ(error.m_cause, row.cause);
    EXPECT_EQ(error.m_lOsError, row.osError);
    EXPECT_EQ(error.m_strFileName, row.path.c_str());
    EXPECT_FALSE(file.IsOpen());
    char text[1024];
    EXPECT_TRUE(error.GetErrorMessage(text, sizeof text));
    EXPECT_EQ(std::string(text), row.before + row.path + row.after);
  }
  try {
    // The constructor throws where Open returns FALSE. This path names nothing on disk, since "a
    // folder" is only a row's label, so the cause is fileNotFound.
    CFile file((folder / "a folder").c_str(), CFile::modeRead);
    FAIL() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    char text[256];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_EQ(std::string(text), folder / "a folder" + " was not found.");
    e->Delete();
  }
  try {
    // A folder opened for reading throws with the folder's own message, not fileNotFound.
    CFile file(folder.path().c_str(), CFile::modeRead);
    FAIL() << "no exception";
  } catch (CFileException* e) {
    char text[256];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_EQ(std::string(text), folder.path().string() + " is a folder, not a file.");
    e->Delete();
  }
}

// Failures no test can bring about on purpose, named by the errno the
// system would give: a disk that is full (a real one, /dev/full), a read
// error, and one the file layer has no words of its own for, in the
// system's.
TEST(CFile, FailuresAfterOpeningSayTheirCause) {
  struct Row {
    int error;
    int cause;
    std::string text;
  };
  // ThrowErrno maps each errno to a cause and a text. An errno with no text of its own gets the
  // system's text after a generic prefix.
  const Row rows[] = {
      {EIO, CFileException::hardIO, "A hardware I/O error was reported while accessing w.bin."},
      {ENOSPC, CFileException::diskFull, "Disk full while accessing w.bin."},
      {EROFS, CFileException::accessDenied,
       "An error occurred while accessing w.bin: Read-only file system."},
      {EXDEV, CFileException::genericException,
       "An error occurred while accessing w.bin: Invalid cross-device link."},
  };
  for (const Row& row : rows) {
    try {
      CFileException::ThrowErrno(row.error, "w.bin");
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, row.cause) << row.text;
      char text[256];
      EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
      EXPECT_EQ(std::string(text), row.text);
      e->Delete();
    }
  }
  // Writing to /dev/full fails with ENOSPC. The Flush makes sure the failure is reported by then
  // even if Write buffers.
  CFile full("/dev/full", CFile::modeWrite);
  try {
    full.Write("x", 1);
    full.Flush();
    FAIL() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    char text[256];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_EQ(std::string(text), "Disk full while accessing /dev/full.");
    e->Delete();
  }
}

TEST(CFile, ReadWriteSeekAndLength) {
  TempFolder folder;
  const std::string path = folder / "data.bin";
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetPosition(), 11u);
    // 11 bytes written, back 5 from the end: position 6, the start of "world".
    EXPECT_EQ(file.Seek(-5, CFile::current), 6u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(file.Read(buffer, 4), 0u);  // at the end: nothing, no error
    file.SeekToBegin();
    // Overwrites the 'h' in place; the length stays 11, as SeekToEnd shows.
    file.Write("J", 1);
    EXPECT_EQ(file.SeekToEnd(), 11u);
    // Cutting to 5 bytes leaves "Jello", which is checked once the file is closed.
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(file.GetFileName(), "data.bin");
    EXPECT_EQ(file.GetFileTitle(), "data");
    EXPECT_EQ(file.GetFilePath(), path.c_str());
    try {
      // A position before the start gives badSeek, not a generic error.
      file.Seek(-1, CFile::begin);
      FAIL() << "no exception";
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, CFileException::badSeek);
      e->Delete();
    }
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    try {
      // Any read after Close throws invalidFile.
      file.Read(buffer, 1);
      FAIL() << "no exception";
    } catch (CFileException* e) {
      EXPECT_EQ(e->m_cause, CFileException::invalidFile);
      e->Delete();
    }
  }
  EXPECT_EQ(ReadAll(path), "Jello");

  // Without modeNoTruncate creation empties the file; with it the content stays.
  { CFile keep(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite); }
  EXPECT_EQ(ReadAll(path), "Jello");
  { CFile empty(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(ReadAll(path), "");
}

TEST(CFile, BackslashPathsAreAccepted) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "Equations");
  // A backslash is taken as a folder separator, so the file goes into the Equations folder.
  std::string windowsPath = folder / "Equations\\Equations.txt";
  CFile file(windowsPath.c_str(), CFile::modeCreate | CFile::modeWrite);
  file.Write("x", 1);
  file.Close();
  EXPECT_EQ(ReadAll(folder / "Equations/Equations.txt"), "x");
}

TEST(CFile, StaticRenameRemoveAndStatus) {
  TempFolder folder;
  const std::string a = folder / "a.txt", b = folder / "b.txt";
  std::ofstream(a) << "abc";
  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  EXPECT_EQ(status.m_size, 3u);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);
  EXPECT_STREQ(status.m_szFullName, a.c_str());
  ASSERT_TRUE(CFile::GetStatus(folder.path().c_str(), status));
  EXPECT_NE(status.m_attribute & CFile::directory, 0);
  // A missing path makes GetStatus return false; it does not throw.
  EXPECT_FALSE(CFile::GetStatus((folder / "none").c_str(), status));

  CFile::Rename(a.c_str(), b.c_str());
  EXPECT_FALSE(std::filesystem::exists(a));
  std::ofstream(a) << "new";
  try {
    // Rename will not replace an existing target: it throws accessDenied, with the OS error the
    // row expects.
    CFile::Rename(a.c_str(), b.c_str());  // the target exists
    FAIL() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::accessDenied);
    EXPECT_EQ(e->m_lOsError, 183);
    e->Delete();
  }
  CFile::Remove(b.c_str());
  EXPECT_FALSE(std::filesystem::exists(b));
  try {
    // Removing a file that is already gone throws fileNotFound, with the file's name.
    CFile::Remove(b.c_str());
    FAIL() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e->m_strFileName, b.c_str());
    e->Delete();
  }

  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  status.m_attribute |= CFile::readOnly;
  // The attribute and the modification time both go to disk and come back unchanged through
  // GetStatus.
  status.m_mtime = CTime(1000000000);
  CFile::SetStatus(a.c_str(), status);
  ASSERT_TRUE(CFile::GetStatus(a.c_str(), status));
  EXPECT_NE(status.m_attribute & CFile::readOnly, 0);
  EXPECT_EQ(status.m_mtime.GetTime(), 1000000000);
  status.m_attribute &= ~CFile::readOnly;
  CFile::SetStatus(a.c_str(), status);
}

// Reading at an offset leaves the position alone, on disk and in memory,
// and gives fewer bytes only at the end.
TEST(CFile, ReadAtLeavesThePosition) {
  TempFolder folder;
  const std::string path = folder / "data.bin";
  { std::ofstream(path, std::ios::binary) << "0123456789"; }
  CFile disk(path.c_str(), CFile::modeRead);
  const BYTE bytes[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  CMemFile memory(bytes, sizeof bytes);
  // The same checks run on both files through the base class, so the disk and memory versions have
  // to agree.
  for (CFile* file : {&disk, static_cast<CFile*>(&memory)}) {
    file->Seek(3, CFile::begin);
    struct Row {
      ULONGLONG offset;
      UINT count;
      const char* read;
    };
    for (const Row& row :
         {Row{6, 3, "678"}, Row{0, 2, "01"}, Row{8, 5, "89"}, Row{10, 1, ""}, Row{40, 1, ""}}) {
      char buffer[8] = {};
      EXPECT_EQ(file->ReadAt(row.offset, buffer, row.count), std::strlen(row.read)) << row.offset;
      EXPECT_STREQ(buffer, row.read) << row.offset;
    }
    // None of the ReadAt calls moved the position set at 3, so the next Read gives '3'.
    EXPECT_EQ(file->GetPosition(), 3u);
    char next = 0;
    EXPECT_EQ(file->Read(&next, 1), 1u);
    EXPECT_EQ(next, '3');
  }
  disk.Close();
  char buffer[1];
  try {
    // ReadAt on a closed file throws invalidFile, like Read does.
    disk.ReadAt(0, buffer, 1);
    FAIL() << "no exception";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::invalidFile);
    e->Delete();
  }
}

TEST(CMemFile, GrowsAndReadsBack) {
  CMemFile file;
  file.Write("abcdef", 6);
  file.Seek(2, CFile::begin);
  // Writing over bytes inside the file does not grow it: the length stays 6.
  file.Write("XY", 2);
  EXPECT_EQ(file.GetLength(), 6u);
  file.SeekToBegin();
  char buffer[8] = {};
  EXPECT_EQ(file.Read(buffer, 8), 6u);
  EXPECT_STREQ(buffer, "abXYef");
  const BYTE bytes[] = {1, 2, 3};
  // A CMemFile built from a buffer starts at position 0, so Read gives the first bytes.
  CMemFile fixed(bytes, 3);
  EXPECT_EQ(fixed.GetLength(), 3u);
  EXPECT_EQ(fixed.Read(buffer, 2), 2u);
  EXPECT_EQ(buffer[1], 2);
}

}  // namespace

namespace {

TEST(CTime, CalendarFieldsRoundTrip) {
  const CTime t(2026, 12, 10, 13, 5, 9);
  EXPECT_EQ(t.GetYear(), 2026);
  EXPECT_EQ(t.GetMonth(), 12);
  EXPECT_EQ(t.GetDay(), 10);
  EXPECT_EQ(t.GetHour(), 13);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  // GetDayOfWeek counts Sunday as 1, so a Thursday is 5.
  EXPECT_EQ(t.GetDayOfWeek(), 5);  // a Thursday
  EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2026-12-10 13:05:09");
  EXPECT_LT(CTime(1), CTime(2));
  EXPECT_GT(CTime::GetCurrentTime().GetTime(), 0);
}

}  // namespace
