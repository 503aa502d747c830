// The tests' scratch folders: each is new and empty, whatever an earlier
// run of the same process id left under the temporary folder, and goes away
// with everything in it.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A killed run leaves its folders behind, named as a folder of this process
// would have been named from its id and a count: none of them is taken.
TEST(TempFolder, NothingLeftByAnEarlierRunIsTaken) {
  std::vector<fs::path> stale;
  for (const char* stem : {"pelmoran-afx-", "pelmoran-"})
    for (int n = 0; n <= 64; ++n) {
      const fs::path path =
          fs::temp_directory_path() / (stem + std::to_string(::getpid()) + "-" + std::to_string(n));
      if (fs::exists(path)) continue;  // not ours to plant or remove
      fs::create_directory(path);
      std::ofstream(path / "left.txt") << "from a run that was killed";
      stale.push_back(path);
    }
  fs::path gone;
  {
    TempFolder a, b;
    EXPECT_NE(a.path(), b.path());
    for (const TempFolder* folder : {&a, &b}) {
      EXPECT_TRUE(fs::is_directory(folder->path()));
      EXPECT_TRUE(fs::is_empty(folder->path())) << folder->path();
      for (const fs::path& old : stale) EXPECT_NE(folder->path(), old);
    }
    std::ofstream(a / "mine.txt") << "x";
    fs::create_directories(a.path() / "sub/deeper");
    gone = a.path();
    {
      TempFolder c("pelmoran-stem");
      EXPECT_EQ(c.path().filename().string().rfind("pelmoran-stem-", 0), 0u);
    }
    EXPECT_TRUE(fs::exists(gone));
  }
  EXPECT_FALSE(fs::exists(gone));  // with everything in it
  for (const fs::path& old : stale) {
    EXPECT_EQ(ReadAll((old / "left.txt").string()), "from a run that was killed");
    fs::remove_all(old);
  }
}

}  // namespace
