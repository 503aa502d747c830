#include "shell/base/Translator.h"

#include "platform/win/PrivateProfile.h"
#include "platform/win/ProgramFiles.h"
#include "platform/win/Sleep.h"
#include "platform/win/UiLanguage.h"
#include "platform/services/Texts.h"
#include "platform/window/MessageBox.h"
#include "shell/base/QtTranslations.h"
#include "shell/base/language/KeyPairing.h"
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
// texts are the ones the program carries, in the language being loaded.
void Report(int message, language::CarriedLanguage carried, const CString& file,
            const CString& number = CString()) {
  const CString text(language::CarriedMessage(message, carried));
  MessageBox(nullptr, services::FillPlaceholders(text, number, file), nullptr,
             MB_OK | MB_ICONWARNING);
}

// Reads the section of one file into its buffer and parses it; a file that
// cannot be read whole is said in the carried text of `carried`.
language::FileRead LoadFile(const CString& path, char* buffer, DWORD size,
                            language::SectionParser parse, language::CarriedLanguage carried,
                            bool endMayBeCut) {
  using namespace language;
  if (path.GetLength() >= kProfilePathMax) {
    Report(kMsgLanguageFilePathTooLong, carried, path);
    return FileRead{};
  }
  std::snprintf(g_szProfilePath, sizeof g_szProfilePath, "%s", path.GetString());
  const FileRead read = ReadSectionFile(g_szProfilePath, buffer, size, parse, endMayBeCut);
  const CString file = g_szProfilePath;
  using State = FileRead::State;
  switch (read.state) {
    case State::Damaged: {
      CString line;
      line.Format("%lld", read.damagedLine);
      Report(kMsgLanguageFileDamaged, carried, file, line);
      return read;
    }
    case State::TooLarge: Report(kMsgLanguageFileTooLarge, carried, file); return read;
    case State::Empty: Report(kMsgLanguageFileMissing, carried, file); return read;
    case State::Parsed: break;
  }
  if (!read.report.Clean()) {
    CString count;
    count.Format("%d", read.report.tooLong + read.report.beyondTable);
    Report(kMsgLanguageEntriesLeftOut, carried, file, count);
  }
  return read;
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
  return GetTextOr(id, CString(language::CarriedMessage(id, m_carried)));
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
    const bool plain = shell::IsPlainLanguageName(language);
    const CString name = plain ? language : CString(kDefaultLanguage);
    m_carried = language::CarriedLanguageOf(name.str());
    FollowInPlatformTexts(m_carried);  // before a box about the file can show
    if (!plain) Report(language::kMsgLanguageNameNotPlain, m_carried, language);
    m_languageFile = folder + "Languages/" + name + ".lng";
    m_languageRead = LoadFile(m_languageFile, g_LngSectionBuf, kLngSectionBytes,
                              language::ParseLngSection, m_carried, true);
  } else if (mode == 2) {
    m_keyRead = LoadFile(folder + "Languages/KeyID.INI", g_KeyIdSectionBuf, kKeyIdSectionBytes,
                         language::ParseKeyIdSection, m_carried, false);
  }
}

void CTranslator::CheckAgainstKeys() {
  using State = language::FileRead::State;
  if (m_languageRead.state != State::Parsed || m_keyRead.state != State::Parsed) {
    // The file that could not be read was said as it was read.
    language::BuildIdTableFromCarried(m_carried);
    return;
  }
  const int keys = m_keyRead.report.entries;
  const bool cut = language::CutShort(m_languageRead, keys);
  const int entries = m_languageRead.report.entries;
  if (!cut && language::KeysLineUp(entries, keys)) return;  // in order: joined by position
  language::BuildIdTableByKey(language::WholeEntries(m_languageRead, keys), keys, m_carried);
  Report(language::kMsgLanguageFileOutOfLine, m_carried, m_languageFile);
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
  m_languageRead = m_keyRead = language::FileRead{};
  LoadSection(1, language);
  Sleep(500);
  LoadSection(2, language);
  Sleep(500);
  BuildIdTable();
  CheckAgainstKeys();
}

bool CTranslator::SaveLanguage(const CString& name) {
  if (!shell::IsPlainLanguageName(name)) return false;  // never a name the loader would refuse
  const CString profile = shell::UserLanguageProfilePath();
  std::error_code error;  // a folder that cannot be made fails the write below
  std::filesystem::create_directories(std::filesystem::path(profile.str()).parent_path(), error);
  if (WritePrivateProfileString("Config", "Language", name, profile)) return true;
  Report(language::kMsgLanguageNotKept, language::CarriedLanguageOf(name.str()), profile);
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
