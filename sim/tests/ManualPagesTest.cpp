// The manual pages as the package installs them: each carries the programs'
// version and the date of their release, the newest entry's of the
// package's changelog, never the day of the build.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace {

// The first line of the file that starts with `start`; empty when none does.
std::string LineStarting(const std::string& path, const std::string& start) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(start, 0) == 0) return line;
  return {};
}

}  // namespace

TEST(ManualPages, CarryTheVersionAndTheReleaseDate) {
  // " -- Name <address>  Sun, 13 Dec 2026 11:00:00 +0000", read by the C++
  // library and written as manual pages write dates.
  const std::string trailer = LineStarting(PELMORAN_CHANGELOG, " -- ");
  const std::size_t at = trailer.find("  ", 4);
  ASSERT_NE(at, std::string::npos) << trailer;
  std::istringstream when(trailer.substr(at + 2));
  when.imbue(std::locale::classic());
  std::tm tm{};
  when >> std::get_time(&tm, "%a, %d %b %Y");
  ASSERT_FALSE(when.fail()) << trailer;
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &tm);

  for (const auto& [page, title] :
       {std::pair{"pelmoran.1", "PELMORAN"}, std::pair{"pelmoran-sim.1", "PELMORAN\\-SIM"}}) {
    EXPECT_EQ(LineStarting(std::string(PELMORAN_PACKAGE_MANUALS "/") + page, ".TH "),
              std::string(".TH ") + title + " 1 " + date +
                  " \"Pelmoran " PELMORAN_VERSION "\" \"User Commands\"")
        << page;
  }
}
