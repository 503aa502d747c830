#include "shell/base/Translator.h"

#include "platform/win/PrivateProfile.h"
#include "platform/win/ProgramFiles.h"
#include "platform/win/Sleep.h"
#include "platform/win/UiLanguage.h"
#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "shell/base/QtTranslations.h"
#include "shell/base/language/LanguageFile.h"
#include "shell/base/language/LanguageMessages.h"

#include <cstdio>
#include <filesystem>

CTranslator g_Translator;

namespace {

constexpr const char* kDefaultLanguage = "Chinese";

// The platform's own texts (the buttons of message boxes) follow the
// program's language as its carried texts do, and so do Qt's, in its file,
// print and colour dialogs.
void FollowInPlatformTexts(language::CarriedLanguage carried) {
  const bool chinese = carried == language::CarriedLanguage::Chinese;
  SetThreadUILanguage(chinese ? MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED)
                              : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  shell::UseQtTranslations(chinese);
}

// The loader's own boxes: the lookup table is empty while it loads, so their
// texts are the carried ones or fixed in both languages.
void Report(const CString& text) { MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONWARNING); }

// The fixed texts name one thing twice, once in each language.
CString Format(const char* format, const char* subject) {
  CString text;
  text.Format(format, subject, subject);
  return text;
}

// Reads the section of one file into its buffer and parses it; a file
// missing or without entries is said in the carried text of `carried`.
void LoadFile(const CString& path, char* buffer, DWORD size, language::SectionParser parse,
              language::CarriedLanguage carried) {
  if (path.GetLength() >= kProfilePathMax) {
    Report(
        Format("The path of the language file %s is too long; its texts were not loaded.\n"
               "语言文件 %s 的路径过长，其中的文字未能载入。",
               path));
    return;
  }
  std::snprintf(g_szProfilePath, sizeof g_szProfilePath, "%s", path.GetString());
  const language::FileRead read = language::ReadSectionFile(g_szProfilePath, buffer, size, parse);
  using State = language::FileRead::State;
  switch (read.state) {
    case State::Damaged: {
      CString text;
      const int line = static_cast<int>(read.damagedLine);
      text.Format(
          "The language file %s is damaged: line %d holds a byte that no text may hold (a NUL, "
          "a control character or a byte that is not UTF-8); its texts were not loaded.\n"
          "语言文件 %s 已损坏：第 %d 行含有文字中不能出现的字节（NUL、控制字符或非 UTF-8 "
          "字节），其中的文字未能载入。",
          g_szProfilePath, line, g_szProfilePath, line);
      Report(text);
      return;
    }
    case State::TooLarge:
      Report(
          Format("The language file %s is too large; its texts were not loaded.\n"
                 "语言文件 %s 过大，其中的文字未能载入。",
                 g_szProfilePath));
      return;
    case State::Empty:
      Report(services::FillPlaceholders(
          CString(language::CarriedText(language::kMsgLanguageFileMissing, carried)), CString(),
          g_szProfilePath));
      return;
    case State::Parsed: break;
  }
  const SectionParseReport& report = read.report;
  if (!report.Clean()) {
    CString text;
    text.Format(
        "The language file %s is damaged: %d entries longer than %d characters and %d "
        "entries after the first %d were left out.\n"
        "语言文件 %s 已损坏：%d 条超过 %d 个字符的条目和第 %d 条之后的 %d 条条目未能载入。",
        g_szProfilePath, report.tooLong, kTranslatorLineMax, report.beyondTable, kTranslatorEntries,
        g_szProfilePath, report.tooLong, kTranslatorLineMax, kTranslatorEntries,
        report.beyondTable);
    Report(text);
  }
}

}  // namespace

namespace shell {

CString LanguageProfilePath(const CString& programFolder) {
  return programFolder + "Languages/Multilanuage.INI";
}

CString UserLanguageProfilePath() {
  return WritesBesideProgram() ? LanguageProfilePath(ShippedFolder().c_str())
                               : CString((UserConfigFolder() + "Multilanuage.INI").c_str());
}

bool IsPlainLanguageName(const CString& name) {
  const std::string& s = name.str();
  if (s.empty() || s.front() == '.') return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace shell

CString CTranslator::GetText(int id) const {
  for (const IdTextEntry& entry : g_IdTextTable)
    if (entry.id == id) return entry.text;
  return CString();
}

CString CTranslator::GetTextOr(int id, const CString& fallback) const {
  CString text = GetText(id);
  return text.IsEmpty() ? fallback : text;
}

CString CTranslator::ShownText(int id) const {
  return GetTextOr(id, CString(language::CarriedText(id, m_carried)));
}

void CTranslator::ClearTables() {
  for (int i = 0; i < kTranslatorEntries; ++i) {
    g_LngTable[i] = LngEntry{};
    g_KeyIdTable[i] = KeyIdEntry{};
    g_IdTextTable[i] = IdTextEntry{};
  }
}

CString CTranslator::ConfiguredLanguage() const {
  if (!m_unkeptChoice.IsEmpty()) return m_unkeptChoice;
  // The user's profile first; the shipped one gives the default.
  char shipped[256], name[256];
  const CString shippedProfile = shell::LanguageProfilePath(ShippedFolder().c_str());
  GetPrivateProfileString("Config", "Language", kDefaultLanguage, shipped, sizeof shipped,
                          shippedProfile);
  const CString userProfile = shell::UserLanguageProfilePath();
  if (userProfile == shippedProfile) return shipped;
  GetPrivateProfileString("Config", "Language", shipped, name, sizeof name, userProfile);
  return name;
}

void CTranslator::LoadSection(int mode, const CString& language) {
  const CString folder = ShippedFolder().c_str();
  if (mode == 1) {
    CString name = language;
    if (!shell::IsPlainLanguageName(name)) {
      Report(
          Format("The language \"%s\" named in Languages/Multilanuage.INI is not a plain file "
                 "name; Chinese is used.\n"
                 "Languages/Multilanuage.INI 中的语言名称“%s”不是普通文件名，改用中文。",
                 name));
      name = kDefaultLanguage;
    }
    m_carried = language::CarriedLanguageOf(name.str());
    FollowInPlatformTexts(m_carried);  // before a box about the file can show
    LoadFile(folder + "Languages/" + name + ".lng", g_LngSectionBuf, kLngSectionBytes,
             language::ParseLngSection, m_carried);
  } else if (mode == 2) {
    LoadFile(folder + "Languages/KeyID.INI", g_KeyIdSectionBuf, kKeyIdSectionBytes,
             language::ParseKeyIdSection, m_carried);
  }
}

SectionParseReport CTranslator::ParseLngSection(const char* buffer, size_t size) {
  return language::ParseLngSection(buffer, size);
}

SectionParseReport CTranslator::ParseKeyIdSection(const char* buffer, size_t size) {
  return language::ParseKeyIdSection(buffer, size);
}

bool CTranslator::ParseLngLine(int index, const CString& line) {
  return language::ParseLngLine(index, line);
}

bool CTranslator::ParseKeyIdLine(int index, const CString& line) {
  return language::ParseKeyIdLine(index, line);
}

void CTranslator::BuildIdTable() {
  for (int i = 0; i < kTranslatorEntries; ++i) {
    if (g_LngTable[i].key.IsEmpty())
      g_IdTextTable[i] = IdTextEntry{};
    else
      g_IdTextTable[i] =
          IdTextEntry{language::TranslatorIdValue(g_KeyIdTable[i].idText), g_LngTable[i].text};
  }
}

void CTranslator::Load() {
  // Both profiles are read once: the file loaded and the platform's
  // language below follow the same choice.
  const CString language = ConfiguredLanguage();
  ClearTables();
  LoadSection(1, language);
  Sleep(500);
  LoadSection(2, language);
  Sleep(500);
  BuildIdTable();
}

bool CTranslator::SaveLanguage(const CString& name) {
  if (!shell::IsPlainLanguageName(name)) return false;  // never a name the loader would refuse
  const CString profile = shell::UserLanguageProfilePath();
  std::error_code error;  // a folder that cannot be made fails the write below
  std::filesystem::create_directories(std::filesystem::path(profile.str()).parent_path(), error);
  if (WritePrivateProfileString("Config", "Language", name, profile)) return true;
  Report(
      Format("Your choice of language could not be kept for the next start: %s cannot be "
             "written.\n"
             "无法保存所选语言，下次启动时不会沿用：无法写入 %s。",
             profile));
  return false;
}

bool CTranslator::SwitchLanguage(const CString& name) {
  if (ConfiguredLanguage() == name) return false;
  // A choice the profile cannot keep still holds until the program ends.
  m_unkeptChoice = CString();
  if (!SaveLanguage(name) && shell::IsPlainLanguageName(name)) m_unkeptChoice = name;
  Load();
  return true;
}
