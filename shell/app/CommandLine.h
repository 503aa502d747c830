#pragma once
// The program's command line, read before anything needs a display.
//
// The framework's document rules: an empty command line opens nothing, and
// each name given is a waveform file, opened at start-up as the Open
// command opens one. Its other switches (print, DDE, automation,
// registration) have no meaning here. The Linux conventions: -h/--help and
// --version answer on stdout and end the program; any other argument that
// begins with '-' is an unknown option, reported on stderr with status 2;
// "--" ends the options, so a file named "-x.csv" can be given after it;
// options and files may come in any order, and the first of help, version
// or an unknown option decides. A lone "-" is a file name.

#include <string>
#include <vector>

namespace app {

struct CommandLine {
  enum class Action { Run, Help, Version, Misuse };
  Action action = Action::Run;
  std::vector<std::string> files;  // the files to open, in the order given
  std::string unknownOption;       // the argument that made it Misuse
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help prints: the usage, the options, the language, the files the
// program reads and keeps, the environment and the exit status.
const char* UsageText();
// What --version prints: "Pelmoran <version>" and a line end.
std::string VersionText();
// The one line (with its end) an unknown option writes on stderr.
std::string MisuseText(const CommandLine& line);

// The exit status of a command line that asks for no window (Help,
// Version: 0; Misuse: 2).
inline constexpr int kMisuseStatus = 2;

}  // namespace app
