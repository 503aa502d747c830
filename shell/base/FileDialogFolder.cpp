#include "shell/base/FileDialogFolder.h"

#include "platform/win/PrivateProfile.h"
#include "shell/base/Translator.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kSection = "Config";
constexpr const char* kKey = "LastFolder";

namespace fs = std::filesystem;

// The folder of a file's path, made absolute against the working folder;
// empty when it is no folder on disk.
std::string ExistingFolderOf(const fs::path& path) {
  std::error_code error;
  const fs::path folder = fs::absolute(path, error).parent_path();
  if (error || folder.empty() || !fs::is_directory(folder, error)) return std::string();
  return folder.string();
}

}  // namespace

namespace shell {

CString FileDialogFolder(const CString& activeFile) {
  if (!activeFile.IsEmpty())
    if (std::string folder = ExistingFolderOf(activeFile.str()); !folder.empty())
      return folder.c_str();
  char kept[4096] = {};
  GetPrivateProfileString(kSection, kKey, "", kept, sizeof kept, UserLanguageProfilePath());
  std::error_code error;
  if (!*kept || !fs::path(kept).is_absolute() || !fs::is_directory(kept, error)) return CString();
  return kept;
}

void KeepFileDialogFolder(const CString& chosenPath) {
  const std::string folder = ExistingFolderOf(chosenPath.str());
  if (folder.empty() || folder.find_first_of("\r\n") != std::string::npos) return;
  // Quoted, so that blanks at either end of a name come back as they were.
  const std::string value = '"' + folder + '"';
  const CString profile = UserLanguageProfilePath();
  std::error_code error;  // a folder that cannot be made fails the write, which keeps nothing
  fs::create_directories(fs::path(profile.str()).parent_path(), error);
  WritePrivateProfileString(kSection, kKey, value.c_str(), profile);
}

}  // namespace shell
