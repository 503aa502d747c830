/*
 * Decides where the shipped files are read from and where written files go, starting from the
 * program's folder. A share/pelmoran folder found beside bin marks an installed program. It is
 * read in place of the program folder and rules out writing beside the program. User files then go
 * to the XDG folders below HOME, or below the password entry's home, or below "/".
 */
#include "platform/win/ProgramFiles.h"

#include "platform/win/ModulePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// From the program's folder (<prefix>/bin/) to the installed files.
constexpr const char* kInstalledFiles = "../share/pelmoran";

std::string InstalledFolder() {
  const std::string program = ProgramFolder();
  if (program.empty()) return {};
  std::error_code error;
  // For example, <prefix>/bin plus ../share/pelmoran normalizes to <prefix>/share/pelmoran. The
  // error code makes a failed check count as absent instead of throwing.
  const fs::path folder = (fs::path(program) / kInstalledFiles).lexically_normal();
  return fs::is_directory(folder, error) ? folder.string() + "/" : std::string();
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user && user->pw_dir ? user->pw_dir : "/";
}

// The XDG rule: the variable when it names an absolute path, else the
// default below the home folder.
std::string UserFolder(const char* variable, const char* belowHome) {
  const char* value = std::getenv(variable);
  // An unset, empty or relative value falls back to the default below home.
  const fs::path base =
      value && *value == '/' ? fs::path(value) : fs::path(HomeFolder()) / belowHome;
  return (base / "pelmoran").string() + "/";
}

}  // namespace

std::string ShippedFolder() {
  const std::string installed = InstalledFolder();
  return installed.empty() ? ProgramFolder() : installed;
}

bool WritesBesideProgram() {
  if (!InstalledFolder().empty()) return false;
  const std::string folder = ProgramFolder();
  // access() checks write permission for the real user id.
  return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}

std::string UserConfigFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }

std::string UserDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

std::string WritableDataFolder() {
  return WritesBesideProgram() ? ShippedFolder() : UserDataFolder();
}
