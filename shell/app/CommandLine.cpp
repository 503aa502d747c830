/*
 * Turns the program's arguments into a CommandLine and supplies the texts printed for help,
 * version and an unknown option. ParseCommandLine reads the arguments once, keeping file names in
 * the order given and letting the first action other than Run stand. The parsed action decides
 * which text is wanted: UsageText for Help, VersionText for Version, and MisuseText, which reads
 * the same CommandLine's unknownOption, for Misuse.
 */
#include "shell/app/CommandLine.h"

namespace app {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // This test comes first, so files are still collected after an action is decided. A lone "-"
    // or an empty argument (size below 2) is a file. Example: {"-", "a.csv", "-q"} gives files
    // {"-", "a.csv"} and Misuse with "-q".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.files.push_back(argument);
    } else if (argument == "--") {
      // After the first "--", a later "--" fails the size test above and becomes a file name.
      optionsEnded = true;
    } else if (line.action != CommandLine::Action::Run) {
      // The first of help, version and an unknown option decides.
    } else if (argument == "-h" || argument == "--help") {
      // Example: {"--version", "-h"} gives Version, because "-h" reaches the branch above once the
      // action is no longer Run.
      line.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      line.action = CommandLine::Action::Version;
    } else {
      // Any other dash argument is unknown, including near misses such as "--helpme" or "-help".
      // It is kept as typed.
      line.action = CommandLine::Action::Misuse;
      line.unknownOption = argument;
    }
  }
  return line;
}

// README.md ("Command line") and docs/man/pelmoran.1 say the same; the
// tests hold them to every option and variable named here.
const char* UsageText() {
  // The raw string ends with a line end before its closing delimiter, so it prints whole as it
  // stands.
  return R"(Usage: pelmoran [OPTION]... [FILE]...
Pelmoran, a waveform editor for arbitrary-waveform generators and
oscilloscopes. Each FILE (.csv, .bin or .dat) opens in a waveform window of
its own; without one the program starts with no waveform window.

Options:
  -h, --help     print this help and exit
      --version  print the program's name and version and exit
      --         end the options: every argument after it is a FILE, even one
                 that begins with '-'

Language: the program starts in Chinese. 语言 > English (英语) in the menu
bar (the ninth menu, Language) switches to English, 语言 > 中文 back; the
choice is kept for the next start.

Files: the program's own files (resources, language files, help pages) are in
../share/pelmoran beside its folder once installed. It keeps the language
chosen in $XDG_CONFIG_HOME/pelmoran/Multilanuage.INI and the equations entered
in $XDG_DATA_HOME/pelmoran/Equations/Equations.txt. Run from a build folder
it may write, it keeps both beside itself instead.

Environment:
  DISPLAY, WAYLAND_DISPLAY  the desktop's display, the one that answers;
                 without one it can reach (and without QT_QPA_PLATFORM) the
                 program says so, naming each one given, and ends
  QT_QPA_PLATFORM  Qt's platform; offscreen runs without showing anything
  PELMORAN_RESOURCES  a folder (or .pmr file) of resources to use instead of
                 the program's own
  PELMORAN_RAWUSB_ID  vvvv:pppp, the vendor and product ids of an instrument
                 reached through raw USB
  XDG_CONFIG_HOME  the folder of the language choice (default ~/.config)
  XDG_DATA_HOME  the folder of the equations (default ~/.local/share)
  HOME           the user's home folder, where those defaults are

Exit status: 0 when the program ends normally; 1 when its resources cannot be
read or lack what it loads, or its main window cannot be made (said in a box
too), or when it cannot write what --help or --version print; 2 for an unknown
option or without a display it can reach.
)";
}

// A version macro of "x" gives "Pelmoran x\n".
std::string VersionText() { return std::string("Pelmoran ") + PELMORAN_VERSION + "\n"; }

// Example: with unknownOption "-q" the line reads: pelmoran: unknown option '-q' (pelmoran --help
// lists the options). For a line that is not Misuse, the quotes are empty.
std::string MisuseText(const CommandLine& line) {
  return "pelmoran: unknown option '" + line.unknownOption +
         "' (pelmoran --help lists the options)\n";
}

}  // namespace app
