// Where the program's resources are looked for and why a start finds none:
// nothing there, or something there that cannot be read, as the user who
// starts the program meets it.
#include "platform/afx/tests/TempFolder.h"
#include "platform/win/tests/ScopedEnv.h"
#include "platform/window/Resources.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Cause = resources::LoadFailure::Cause;

const char* NameOf(Cause cause) {
  switch (cause) {
    case Cause::NoResourceFile: return "no resource file";
    case Cause::Unreadable: return "cannot be read";
    case Cause::Malformed: return "malformed";
  }
  return "?";
}

// LoadDefault as a user without root's right to pass over modes, where the
// tests run as root: the file-system user and group of a thread of its own.
resources::LoadFailure LoadDefaultAsUnprivileged(bool* loaded) {
  resources::LoadFailure failure;
  std::thread([&] {
    if (::geteuid() == 0) {
      ::setfsgid(65534);
      ::setfsuid(65534);
    }
    *loaded = resources::LoadDefault(&failure);
  }).join();
  return failure;
}

// A FIFO that nothing writes to, as a resource file. A writer stands by so
// that a loader that opened it would read it empty instead of waiting for
// ever; the test lets the writer go itself when the loader did not.
class FifoWithWriterStandingBy {
 public:
  explicit FifoWithWriterStandingBy(const fs::path& path) : path_(path) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0666), 0) << std::strerror(errno);
    fs::permissions(path_, fs::perms::all);  // readable by anyone: only its kind stops a read
    writer_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_WRONLY);
      if (fd >= 0) ::close(fd);
    });
  }
  ~FifoWithWriterStandingBy() {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
  }
  FifoWithWriterStandingBy(const FifoWithWriterStandingBy&) = delete;
  FifoWithWriterStandingBy& operator=(const FifoWithWriterStandingBy&) = delete;

 private:
  fs::path path_;
  std::thread writer_;
};

// A socket file whose listener has gone: no one, root included, opens it.
void StaleSocketFile(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  fs::permissions(path, fs::perms::all);
}

// A resource file the user may not read, one in a folder named, a folder
// that may not be listed or entered, and what is no file at all (a FIFO,
// which would hold the start for ever, a socket) cannot be read: the box
// says so of the place (the file, or the folder when it cannot be listed),
// and no resource file is there only where the place or its *.pmr is not.
TEST(ResourceLocation, WhatIsThereButCannotBeReadIsToldApartFromNothing) {
  TempFolder temp;
  // Only the modes of the places below keep the user out.
  fs::permissions(temp.path(), fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add);
  const fs::path root = temp.path();
  const std::string resource = "menu 129\nend\n";
  auto makeFile = [&](const fs::path& path, fs::perms mode) {
    std::ofstream(path) << resource;
    fs::permissions(path, mode);
  };
  makeFile(root / "locked.pmr", fs::perms::none);
  fs::create_directory(root / "folder");
  makeFile(root / "folder/pelmoran.pmr", fs::perms::none);
  fs::create_directory(root / "unlisted");
  makeFile(root / "unlisted/pelmoran.pmr", fs::perms::all);
  fs::permissions(root / "unlisted", fs::perms::owner_exec | fs::perms::group_exec |
                                         fs::perms::others_exec);  // entered, not listed
  fs::create_directories(root / "closed/inner");
  makeFile(root / "closed/inner/pelmoran.pmr", fs::perms::all);
  fs::permissions(root / "closed", fs::perms::none);
  FifoWithWriterStandingBy fifo(root / "fifo.pmr");
  StaleSocketFile(root / "socket.pmr");
  fs::create_directory(root / "empty");
  std::ofstream(root / "empty/readme.txt") << "no resources here\n";

  struct Row {
    const char* name;
    fs::path named;  // PELMORAN_RESOURCES
    Cause cause;
    fs::path place;
  };
  const Row rows[] = {
      {"a file that may not be read", root / "locked.pmr", Cause::Unreadable, root / "locked.pmr"},
      {"a folder whose file may not be read", root / "folder", Cause::Unreadable,
       root / "folder/pelmoran.pmr"},
      {"a folder that may not be listed", root / "unlisted", Cause::Unreadable, root / "unlisted"},
      {"a folder that may not be entered", root / "closed/inner", Cause::Unreadable,
       root / "closed/inner"},
      {"a FIFO", root / "fifo.pmr", Cause::Unreadable, root / "fifo.pmr"},
      {"a socket", root / "socket.pmr", Cause::Unreadable, root / "socket.pmr"},
      {"nothing", root / "none", Cause::NoResourceFile, root / "none"},
      {"a folder without a resource file", root / "empty", Cause::NoResourceFile, root / "empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedEnv named("PELMORAN_RESOURCES", row.named.c_str());
    bool loaded = true;
    const resources::LoadFailure failure = LoadDefaultAsUnprivileged(&loaded);
    EXPECT_FALSE(loaded);
    EXPECT_STREQ(NameOf(failure.cause), NameOf(row.cause));
    EXPECT_EQ(failure.place, row.place.string());
    if (row.cause == Cause::Unreadable) {
      EXPECT_EQ(failure.said, row.place.string() + ": cannot be read");
    }
  }
  fs::permissions(root / "closed", fs::perms::owner_all);  // for the folder's removal
  fs::permissions(root / "unlisted", fs::perms::owner_all);
}

}  // namespace
