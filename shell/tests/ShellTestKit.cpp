/*
 * Loads the shipped resource file once per process and registers the hosted controls. It also
 * builds a program folder for each test: the shipped folder is copied, its language profile
 * written, the program path pointed at it, and the translator loaded. While that folder lives, the
 * fake services read their texts from the translator, and its destructor undoes these settings.
 */
#include "shell/tests/ShellTestKit.h"

#include "controls/HostedControl.h"
#include "platform/win/ModulePath.h"
#include "platform/win/PrivateProfile.h"
#include "platform/window/Resources.h"
#include "shell/base/Translator.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shell_test {

namespace fs = std::filesystem;

void LoadShippedResources() {
  // The static's initializer runs the load and the registration only once. Later calls do nothing,
  // even when the first load failed.
  static const bool loaded = [] {
    std::string error;
    const bool ok = resources::Load(std::string(SHELL_RESOURCES_DIR) + "/pelmoran.pmr", &error);
    EXPECT_TRUE(ok) << error;
    hosted::RegisterHostedControls();
    return ok;
  }();
  (void)loaded;
}

fs::path ShippedResourcesFolder() { return SHELL_RESOURCES_DIR; }

// Unlike LoadShippedResources, this loads every time, replacing whatever a test loaded instead.
void ReloadShippedResources() {
  std::string error;
  EXPECT_TRUE(resources::Load((ShippedResourcesFolder() / "pelmoran.pmr").string(), &error))
      << error;
}

services::FakeServices& Fake() { return *services::FakeServices::Active(); }

ShippedProgramFolder::ShippedProgramFolder(const char* language) {
  fs::copy(fs::path(SHELL_RESOURCES_DIR) / "program", temp_.path(), fs::copy_options::recursive);
  std::ofstream(temp_.path() / "Languages" / "Multilanuage.INI")
      << "[Config]\nLanguage=" << language << "\n";
  SetModuleFileNameOverride((temp_.path() / "pelmoran").string());
  g_Translator.Load();  // its pauses go to the fake clock
  Fake().SetTextSource([](int id) { return g_Translator.ShownText(id).str(); });
}

ShippedProgramFolder::~ShippedProgramFolder() {
  // The text source is dropped before the translator's tables are cleared, so no lookup reaches
  // emptied tables.
  Fake().SetTextSource(nullptr);
  g_Translator.ClearTables();
  SetModuleFileNameOverride("");
}

std::string ShippedProgramFolder::ProfileLanguage() const {
  char name[256];
  // If the profile has no Language key, the empty default is returned.
  GetPrivateProfileString("Config", "Language", "", name, sizeof name,
                          (temp_.path() / "Languages" / "Multilanuage.INI").c_str());
  return name;
}

}  // namespace shell_test
