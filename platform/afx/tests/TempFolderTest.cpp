// The tests' scratch folders: a kit's folder is its own, new and empty,
// never another kit's (in this process or in another one at the same time)
// and never one an earlier run left behind, which it leaves as it was; it
// goes away with everything in it, and nothing else does.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A process forked from this one: it runs `body`, which may write lines
// to `out`, and ends as the body leaves it, or is killed with this object.
class Forked {
 public:
  template <class Body>
  explicit Forked(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      body(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    read_ = fds[0];
  }
  ~Forked() {
    ::close(read_);
    if (pid_ > 0) {  // a test that stopped early: the process may wait on it
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  Forked(const Forked&) = delete;
  Forked& operator=(const Forked&) = delete;

  // The next line the process wrote; empty at its end.
  std::string Line() {
    std::string line;
    char c;
    while (::read(read_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // How the process ended, as waitpid tells it.
  int Wait() {
    int status = 0;
    ::waitpid(std::exchange(pid_, -1), &status, 0);
    return status;
  }

 private:
  pid_t pid_ = -1;
  int read_ = -1;
};

void WriteLine(int fd, const std::string& text) {
  const std::string line = text + "\n";
  (void)!::write(fd, line.data(), line.size());
}

// Two kits alive at once in this process, and a third in a process forked
// from it (the same kit in the same state): three folders, each empty when
// made; what goes into one is in no other, and each kit's end takes its own
// folder with everything in it and leaves the others.
TEST(TempFolder, TwoKitsNeverShareAFolder) {
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  Forked other([&](int out) {
    ::close(release[1]);
    TempFolder theirs("pelmoran-afx");
    std::ofstream(theirs / "whose.txt") << "the other process's";
    WriteLine(out, theirs.path().string());
    char done;
    (void)!::read(release[0], &done, 1);  // holds its kit until this one is through
  });
  ::close(release[0]);
  const fs::path theirs = other.Line();
  ASSERT_FALSE(theirs.empty());

  auto a = std::make_unique<TempFolder>("pelmoran-afx");
  auto b = std::make_unique<TempFolder>("pelmoran-afx");
  const fs::path pathA = a->path(), pathB = b->path();
  for (const fs::path& mine : {pathA, pathB}) {
    EXPECT_TRUE(fs::is_directory(mine)) << mine;
    EXPECT_TRUE(fs::is_empty(mine)) << mine;
    EXPECT_EQ(mine.filename().string().rfind("pelmoran-afx-", 0), 0u) << mine;
    EXPECT_NE(mine, theirs);
  }
  EXPECT_NE(pathA, pathB);
  std::ofstream(*a / "whose.txt") << "a's";
  fs::create_directories(pathA / "sub/deeper");
  std::ofstream((pathA / "sub/deeper/more.txt").string()) << "a's too";
  EXPECT_FALSE(fs::exists(pathB / "whose.txt"));
  EXPECT_EQ(ReadAll((theirs / "whose.txt").string()), "the other process's");

  b.reset();
  EXPECT_FALSE(fs::exists(pathB));
  EXPECT_EQ(ReadAll(*a / "whose.txt"), "a's");
  a.reset();
  EXPECT_FALSE(fs::exists(pathA));  // with everything in it
  EXPECT_EQ(ReadAll((theirs / "whose.txt").string()), "the other process's");

  ::close(release[1]);
  EXPECT_EQ(other.Wait(), 0);
  EXPECT_FALSE(fs::exists(theirs));
}

// An earlier run (a process forked from this one, so its kits start where
// this one's do) makes folders, fills them and is killed before its kits
// end: its folders stay behind. The kits made here afterwards take none of
// them, and leave them as they were.
TEST(TempFolder, AFolderLeftByAnEarlierRunIsNeverReusedOrTouched) {
  constexpr int kKits = 8;
  Forked earlier([](int out) {
    for (int i = 0; i < kKits; ++i) {
      auto* kit = new TempFolder("pelmoran-afx");  // a killed run never ends its kits
      std::ofstream(*kit / "left.txt") << "left by kit " << i;
      fs::create_directory(kit->path() / "work");
      WriteLine(out, kit->path().string());
    }
    ::raise(SIGKILL);
  });
  std::vector<fs::path> left;
  for (std::string line = earlier.Line(); !line.empty(); line = earlier.Line())
    left.emplace_back(line);
  const int status = earlier.Wait();
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_EQ(left.size(), size_t{kKits});

  {
    std::vector<std::unique_ptr<TempFolder>> kits;
    for (int i = 0; i < kKits; ++i) {
      kits.push_back(std::make_unique<TempFolder>("pelmoran-afx"));
      const fs::path& mine = kits.back()->path();
      EXPECT_TRUE(fs::is_empty(mine)) << mine;
      for (const fs::path& old : left) EXPECT_NE(mine, old);
      std::ofstream(*kits.back() / "left.txt") << "this run's";
    }
  }
  for (int i = 0; i < kKits; ++i) {
    EXPECT_EQ(ReadAll((left[i] / "left.txt").string()), "left by kit " + std::to_string(i));
    EXPECT_TRUE(fs::is_directory(left[i] / "work")) << left[i];
    fs::remove_all(left[i]);
  }
}

}  // namespace
