// The equation history logger: the folder beside the program (or the user's
// data folder for an installed program), lines appended with CR LF, the file
// never truncated, and nothing written where it cannot be, with a word.
#include "waveform/LogManager.h"

#include "platform/afx/tests/TempFolder.h"
#include "platform/services/tests/FakeServices.h"
#include "platform/win/ModulePath.h"
#include "platform/win/tests/ScopedEnv.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetModuleFileNameOverride(folder / "pelmoran"); }
  void TearDown() override {
    SetModuleFileNameOverride("");
    if (!saved.empty()) std::filesystem::current_path(saved);
  }
  TempFolder folder;
  std::filesystem::path saved;
};

TEST_F(LogManagerTest, FirstLineMakesTheFolderAndLaterLinesAppendWithCrLf) {
  // The folder is the program's, whatever the current directory is.
  TempFolder elsewhere;
  saved = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  {
    CLog_Manager log;
    log.AppendLine("Equations", "sin(x)", 0);
  }
  EXPECT_EQ(waveform::EquationHistoryPath(), CString((folder / "Equations/Equations.txt").c_str()));
  EXPECT_EQ(ReadAll(folder / "Equations/Equations.txt"), "sin(x)\r\n");
  CLog_Manager again;
  again.AppendLine("Equations", "sin(x)", 0);
  again.AppendLine("Equations", "余弦 cos(x)", 0);  // UTF-8 as typed
  EXPECT_EQ(ReadAll(folder / "Equations/Equations.txt"), "sin(x)\r\nsin(x)\r\n余弦 cos(x)\r\n");
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "Equations"));
}

TEST_F(LogManagerTest, AFileInPlaceOfTheFolderWritesNothingAndSaysSo) {
  std::ofstream(folder / "Equations") << "not a folder";
  services::FakeServices fake;
  CLog_Manager log;
  EXPECT_FALSE(log.OpenLogFile("Equations"));
  fake.ExpectBox(IDOK, folder / "Equations/Equations.txt");
  log.AppendLine("Equations", "x", 0);
  EXPECT_EQ(ReadAll(folder / "Equations"), "not a folder");
  ASSERT_EQ(fake.BoxTexts().size(), 1u);
  EXPECT_NE(fake.BoxTexts()[0].find("could not be kept"), std::string::npos);
  EXPECT_NE(fake.BoxTexts()[0].find("无法将公式保存到公式库"), std::string::npos);
}

// Installed, the program never writes into its package's files: the history
// goes to the user's data folder, starting from the lines it shipped with,
// and is read from there once it exists.
TEST(LogManagerInstalled, TheHistoryGoesToTheUsersDataFolderAfterTheShippedLines) {
  TempFolder root;
  const auto shipped = root.path() / "usr/share/pelmoran/Equations/Equations.txt";
  std::filesystem::create_directories(shipped.parent_path());
  std::filesystem::create_directories(root.path() / "usr/bin");
  std::ofstream(shipped, std::ios::binary) << "cos(x)\r\n";
  SetModuleFileNameOverride((root.path() / "usr/bin/pelmoran").string());
  ScopedEnv home("HOME", (root.path() / "home").c_str());
  ScopedEnv noData("XDG_DATA_HOME", nullptr);
  const std::string own = (root.path() / "home/.local/share/pelmoran/Equations/Equations.txt");
  EXPECT_EQ(waveform::EquationHistoryPath(),
            CString(shipped.c_str()));  // nothing of the user's yet
  CLog_Manager().AppendLine("Equations", "sin(x)", 0);
  EXPECT_EQ(ReadAll(own), "cos(x)\r\nsin(x)\r\n");
  EXPECT_EQ(ReadAll(shipped), "cos(x)\r\n");
  EXPECT_EQ(waveform::EquationHistoryPath(), CString(own.c_str()));
  {
    ScopedEnv data("XDG_DATA_HOME", (root.path() / "xdg").c_str());
    CLog_Manager().AppendLine("Equations", "tan(x)", 0);
    EXPECT_EQ(ReadAll(root / "xdg/pelmoran/Equations/Equations.txt"), "cos(x)\r\ntan(x)\r\n");
  }
  SetModuleFileNameOverride("");
}

}  // namespace
