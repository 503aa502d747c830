// Where the program's shipped files are found and where the files it writes
// go: beside a build folder's program, in the user's XDG folders for an
// installed one.
#include "platform/win/ProgramFiles.h"

#include "platform/afx/tests/TempFolder.h"
#include "platform/win/ModulePath.h"
#include "platform/win/tests/ScopedEnv.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

class ProgramFilesLayout : public testing::Test {
 protected:
  // A program file at `relative` below the test's folder; its folder.
  fs::path PlaceProgram(const std::string& relative) {
    const fs::path program = folder_.path() / relative;
    fs::create_directories(program.parent_path());
    SetModuleFileNameOverride(program.string());
    return program.parent_path();
  }
  void TearDown() override { SetModuleFileNameOverride(""); }
  TempFolder folder_;
};

TEST_F(ProgramFilesLayout, ABuildFolderKeepsEverythingBesideTheProgram) {
  const fs::path app = PlaceProgram("build/app/pelmoran");
  EXPECT_EQ(ShippedFolder(), app.string() + "/");
  EXPECT_TRUE(WritesBesideProgram());
  EXPECT_EQ(WritableDataFolder(), app.string() + "/");
}

// Even where the shipped files could be written (root may write anywhere),
// an installed program leaves its package's files as they are.
TEST_F(ProgramFilesLayout, AnInstalledProgramReadsShareAndWritesTheUsersFolders) {
  PlaceProgram("usr/bin/pelmoran");
  fs::create_directories(folder_.path() / "usr/share/pelmoran");
  EXPECT_EQ(ShippedFolder(), (folder_.path() / "usr/share/pelmoran").string() + "/");
  EXPECT_FALSE(WritesBesideProgram());
  EXPECT_EQ(WritableDataFolder(), UserDataFolder());
}

// Where the placed program reads and writes, as a user without root's right
// to pass over a folder's mode sees it: asked in a child process that has
// become nobody where the tests run as root (as CI runs them).
std::string LayoutAsUnprivileged() {
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string seen;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0))
      seen = "could not become nobody";
    else
      seen = "reads " + ShippedFolder() + (WritesBesideProgram() ? ", writes beside it" : "") +
             ", writes " + WritableDataFolder();
    const bool written = ::write(ends[1], seen.data(), seen.size()) == ssize_t(seen.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(ends[1]);
  std::string seen;
  char buffer[512];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  ::close(ends[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0)
    return "the child failed: " + seen;
  return seen;
}

// The folder's mode decides, not whether the user can reach it: a folder of
// the same place with all write bits set is written.
TEST_F(ProgramFilesLayout, ABuildFolderThatCannotBeWrittenWritesTheUsersFolders) {
  fs::permissions(folder_.path(), fs::perms::others_exec, fs::perm_options::add);
  const fs::path app = PlaceProgram("copy/pelmoran");
  const std::string user = UserDataFolder();
  struct Row {
    mode_t mode;
    std::string seen;
  };
  const Row rows[] = {
      {0555, "reads " + app.string() + "/, writes " + user},
      {0777, "reads " + app.string() + "/, writes beside it, writes " + app.string() + "/"},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(::chmod(app.c_str(), row.mode), 0);
    EXPECT_EQ(LayoutAsUnprivileged(), row.seen) << std::oct << row.mode;
  }
}

TEST(ProgramFilesUser, TheXdgFoldersOrTheirDefaultsBelowHome) {
  ScopedEnv home("HOME", "/home/ada");
  struct Row {
    const char* config;  // XDG_CONFIG_HOME and XDG_DATA_HOME; nullptr: unset
    const char* data;
    const char* wantConfig;
    const char* wantData;
  };
  const Row rows[] = {
      {nullptr, nullptr, "/home/ada/.config/pelmoran/", "/home/ada/.local/share/pelmoran/"},
      {"/srv/cfg", "/srv/data/", "/srv/cfg/pelmoran/", "/srv/data/pelmoran/"},
      {"", "", "/home/ada/.config/pelmoran/", "/home/ada/.local/share/pelmoran/"},
      // A relative path is no base directory: XDG says to ignore it.
      {"cfg", "data", "/home/ada/.config/pelmoran/", "/home/ada/.local/share/pelmoran/"},
  };
  for (const Row& row : rows) {
    ScopedEnv config("XDG_CONFIG_HOME", row.config);
    ScopedEnv data("XDG_DATA_HOME", row.data);
    EXPECT_EQ(UserConfigFolder(), row.wantConfig) << (row.config ? row.config : "unset");
    EXPECT_EQ(UserDataFolder(), row.wantData) << (row.data ? row.data : "unset");
  }
}

}  // namespace
