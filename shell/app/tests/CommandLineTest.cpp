// The command line read as the program reads it, and the documents that
// describe it: every option and every variable of the environment the usage
// names is in the README and in the manual page too.
#include "shell/app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

using app::CommandLine;
using app::ParseCommandLine;
using Action = CommandLine::Action;
using Args = std::vector<std::string>;

struct Case {
  const char* name;
  Args arguments;
  Action action;
  Args files;
  std::string unknown;
};

TEST(CommandLine, OptionsFilesAndTheEndOfOptions) {
  const Case cases[] = {
      {"nothing", {}, Action::Run, {}, ""},
      {"files in order", {"b.csv", "a.bin", "c.dat"}, Action::Run, {"b.csv", "a.bin", "c.dat"}, ""},
      {"any name is a file", {"notes.txt", "wave"}, Action::Run, {"notes.txt", "wave"}, ""},
      {"a lone dash is a file", {"-"}, Action::Run, {"-"}, ""},
      {"short help", {"-h"}, Action::Help, {}, ""},
      {"long help after a file", {"a.csv", "--help"}, Action::Help, {"a.csv"}, ""},
      {"version", {"--version"}, Action::Version, {}, ""},
      {"the first of help and version decides", {"--version", "-h"}, Action::Version, {}, ""},
      {"unknown long option", {"--frobnicate"}, Action::Misuse, {}, "--frobnicate"},
      {"unknown short option", {"-x.csv"}, Action::Misuse, {}, "-x.csv"},
      {"no abbreviation", {"--vers"}, Action::Misuse, {}, "--vers"},
      {"no argument to help", {"--help=all"}, Action::Misuse, {}, "--help=all"},
      {"no cluster", {"-hv"}, Action::Misuse, {}, "-hv"},
      {"the framework's switches mean nothing here",
       {"-p", "a.csv"},
       Action::Misuse,
       {"a.csv"},
       "-p"},
      {"an unknown option before help decides", {"-q", "--help"}, Action::Misuse, {}, "-q"},
      {"help before an unknown option decides", {"--help", "-q"}, Action::Help, {}, ""},
      {"after -- every argument is a file",
       {"--", "-x.csv", "--help", "--"},
       Action::Run,
       {"-x.csv", "--help", "--"},
       ""},
      {"options before --, files after",
       {"a.csv", "--version", "--", "-h"},
       Action::Version,
       {"a.csv", "-h"},
       ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action) << c.name;
    EXPECT_EQ(line.files, c.files) << c.name;
    EXPECT_EQ(line.unknownOption, c.unknown) << c.name;
  }
}

TEST(CommandLine, TheAnswersNameTheProgramAndTheOption) {
  EXPECT_EQ(app::VersionText(), "Pelmoran " PELMORAN_VERSION "\n");
  EXPECT_EQ(app::MisuseText(ParseCommandLine({"--frobnicate"})),
            "pelmoran: unknown option '--frobnicate' (pelmoran --help lists the options)\n");
  // The status misuse ends with is the process's, shown where the program
  // runs (ProgramProcess.TheCommandLineIsAnsweredWithoutADisplay).
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options (-h, --help, ...) and the variables (two or more capitals and
// underscores at least four long) a text names.
std::set<std::string> Names(const std::string& text) {
  std::set<std::string> names;
  const std::regex name(
      R"((?:^|[\s,(`'])(--?[a-z][a-z-]*|--)(?=[\s,)`'.]|$)|\b([A-Z][A-Z_]{3,})\b)");
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it)
    names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  return names;
}

// The manual page as a reader sees it: roff's escaped hyphens and font
// changes taken away.
std::string Unroff(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return std::regex_replace(text, std::regex(R"(\\\(o?q|\\\(cq)"), "'");
}

TEST(CommandLine, TheReadmeAndTheManualPageNameWhatTheUsageNames) {
  const std::string usage = app::UsageText();
  const std::set<std::string> named = Names(usage);
  // What the usage must name, so that the check below checks something.
  for (const char* must :
       {"-h", "--help", "--version", "--", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
        "PELMORAN_RESOURCES", "PELMORAN_RAWUSB_ID", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"})
    EXPECT_TRUE(named.count(must)) << must;
  const std::set<std::string> readme = Names(Read(SOURCE_DIR "/README.md"));
  const std::set<std::string> manual = Names(Unroff(Read(SOURCE_DIR "/docs/man/pelmoran.1")));
  for (const std::string& name : named) {
    if (name == "FILE" || name == "OPTION") continue;  // the usage's own placeholders
    EXPECT_TRUE(readme.count(name)) << name << " is not in README.md";
    EXPECT_TRUE(manual.count(name)) << name << " is not in docs/man/pelmoran.1";
  }
}

}  // namespace
