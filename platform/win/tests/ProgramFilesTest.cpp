// Where the program's shipped files are found and where the files it writes
// go: beside a build folder's program, in the user's XDG folders for an
// installed one.
#include "platform/win/ProgramFiles.h"

#include "platform/afx/tests/TempFolder.h"
#include "platform/win/ModulePath.h"
#include "platform/win/tests/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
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

TEST_F(ProgramFilesLayout, ABuildFolderThatCannotBeWrittenWritesTheUsersFolders) {
  const fs::path app = PlaceProgram("copy/pelmoran");
  ::chmod(app.c_str(), 0555);
  if (::access(app.c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes into any folder";
  EXPECT_EQ(ShippedFolder(), app.string() + "/");
  EXPECT_FALSE(WritesBesideProgram());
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
