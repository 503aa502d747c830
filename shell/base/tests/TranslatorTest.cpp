// The translator: its section and line parsing, the join of the two files,
// loading from the program folder with the loader's own reports, the
// language switch and the dialog convention.
#include "platform/afx/tests/TempFolder.h"
#include "shell/base/Translator.h"
#include "shell/base/language/LanguageMessages.h"

#include "platform/win/ModulePath.h"
#include "platform/win/UiLanguage.h"
#include "platform/win/tests/ScopedEnv.h"
#include "platform/services/tests/FakeServices.h"
#include "platform/window/Resources.h"
#include "platform/window/tests/UiTestKit.h"
#include "platform/window/Dialogs.h"
#include "platform/window/WindowApi.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A section buffer as the profile reader returns it: NUL after each entry,
// one more after the last.
std::string SectionOf(const std::vector<std::string>& entries) {
  std::string buffer;
  for (const std::string& e : entries) buffer += e + '\0';
  return buffer + '\0';
}

struct ParseRow {
  const char* name;
  std::vector<std::string> entries;
  std::vector<std::pair<std::string, std::string>> stored;  // key, text by index
  int tooLong = 0;
};

std::string Repeat(const std::string& piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

class TranslatorParse : public testing::TestWithParam<ParseRow> {};

TEST_P(TranslatorParse, EntriesLandAtTheirIndex) {
  const ParseRow& row = GetParam();
  g_Translator.ClearTables();
  const std::string buffer = SectionOf(row.entries);
  const SectionParseReport report = g_Translator.ParseLngSection(buffer.data(), buffer.size());
  EXPECT_EQ(report.entries, static_cast<int>(row.entries.size()));
  EXPECT_EQ(report.tooLong, row.tooLong);
  for (size_t i = 0; i < row.stored.size(); ++i) {
    EXPECT_EQ(g_LngTable[i].key.str(), row.stored[i].first) << "entry " << i;
    EXPECT_EQ(g_LngTable[i].text.str(), row.stored[i].second) << "entry " << i;
  }
  EXPECT_TRUE(g_LngTable[row.stored.size()].key.IsEmpty());
}

const std::string k253 = Repeat("t", 253);
INSTANTIATE_TEST_SUITE_P(
    Rows, TranslatorParse,
    testing::Values(
        ParseRow{"Plain", {"key=text"}, {{"key", "text"}}},
        ParseRow{"SpacesAroundTheEqualsSignStay", {"  key = text  "}, {{"key ", " text"}}},
        ParseRow{"FurtherEqualsSignsBelongToTheText", {"a=b=c"}, {{"a", "b=c"}}},
        ParseRow{"NoEqualsSignUsesUpItsIndex", {"no equals", "k=v"}, {{"", ""}, {"k", "v"}}},
        ParseRow{"OneCharacterDoesNotEndTheList",
                 {"x", "k=v", "y=w"},
                 {{"", ""}, {"k", "v"}, {"y", "w"}}},
        ParseRow{"EmptyKey", {"=text"}, {{"", "text"}}},
        ParseRow{"TwoHundredFiftyFiveCharactersFit", {"k=" + k253}, {{"k", k253}}},
        ParseRow{
            "CharactersAreCountedNotBytes", {"k=" + Repeat("中", 253)}, {{"k", Repeat("中", 253)}}},
        ParseRow{"ALongerEntryIsLeftEmpty", {"k=" + k253 + "t", "a=b"}, {{"", ""}, {"a", "b"}}, 1},
        ParseRow{"TabsAreText", {"\tk=v\t"}, {{"\tk", "v\t"}}}),
    [](const testing::TestParamInfo<ParseRow>& info) { return std::string(info.param.name); });

TEST(TranslatorParse, EntriesPastTheTableAreCountedNotStored) {
  g_Translator.ClearTables();
  std::vector<std::string> entries;
  for (int i = 0; i < kTranslatorEntries + 6; ++i)
    entries.push_back("K" + std::to_string(i) + "=x");
  const std::string buffer = SectionOf(entries);
  const SectionParseReport report = g_Translator.ParseKeyIdSection(buffer.data(), buffer.size());
  EXPECT_EQ(report.entries, kTranslatorEntries);
  EXPECT_EQ(report.beyondTable, 6);
  EXPECT_EQ(g_KeyIdTable[kTranslatorEntries - 1].key, CString("K1023"));
}

TEST(TranslatorParse, AnUnclosedBufferIsNotReadPastItsEnd) {
  g_Translator.ClearTables();
  const char buffer[6] = {'a', '=', 'b', 'c', '=', 'd'};  // no NUL at all
  EXPECT_EQ(g_Translator.ParseLngSection(buffer, sizeof buffer).entries, 1);
  EXPECT_EQ(g_LngTable[0].text, CString("bc=d"));
}

TEST(TranslatorIds, KeyFileIdTexts) {
  const std::vector<std::pair<const char*, int>> rows = {{"0x1F", 31},
                                                         {"0X1f", 31},
                                                         {"-12", -12},
                                                         {"abc", 0},
                                                         {" 1 2 ", 12},
                                                         {"+5", 5},
                                                         {"--3", -3},
                                                         {"12abc", 12},
                                                         {"0x", 0},
                                                         {"", 0},
                                                         {"99999999999", INT_MAX},
                                                         {"-99999999999", INT_MIN},
                                                         {"-0x10", -16}};
  for (const auto& [text, value] : rows)
    EXPECT_EQ(language::TranslatorIdValue(text), value) << text;
}

// Fills both tables from entry lists and joins them.
void Join(const std::vector<std::string>& lng, const std::vector<std::string>& keys) {
  g_Translator.ClearTables();
  const std::string a = SectionOf(lng), b = SectionOf(keys);
  g_Translator.ParseLngSection(a.data(), a.size());
  g_Translator.ParseKeyIdSection(b.data(), b.size());
  g_Translator.BuildIdTable();
}

TEST(TranslatorJoin, TheTwoFilesArePairedByPositionOnly) {
  Join({"OK=OK", "CANCEL=Cancel"}, {"OK=1", "CANCEL=2"});
  EXPECT_EQ(g_Translator.GetText(1), CString("OK"));
  EXPECT_EQ(g_Translator.GetText(2), CString("Cancel"));
  EXPECT_EQ(g_Translator.GetText(3), CString());
  EXPECT_EQ(g_Translator.GetTextOr(3, "resource"), CString("resource"));
  EXPECT_EQ(g_Translator.GetTextOr(1, "resource"), CString("OK"));

  Join({"OK=OK", "CANCEL=Cancel"}, {"CANCEL=2", "OK=1"});  // keys are not compared
  EXPECT_EQ(g_Translator.GetText(2), CString("OK"));

  Join({"A=first", "B=second", "=no key", "C=third"}, {"A=7", "B=7", "X=8", "C=0x9"});
  EXPECT_EQ(g_Translator.GetText(7), CString("first"));  // the lower index wins
  EXPECT_EQ(g_Translator.GetText(8), CString());         // an empty language key stays empty
  EXPECT_EQ(g_Translator.GetText(9), CString("third"));

  Join({"A=text"}, {});  // a missing key file: every joined id is 0
  EXPECT_EQ(g_Translator.GetText(1), CString());
  EXPECT_EQ(g_IdTextTable[0].id, 0);
}

// A box in English alone: no byte of another script (the test's paths are ASCII).
bool InEnglishAlone(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// A program folder of its own, with the language files a test writes.
class TranslatorFiles : public testing::Test {
 protected:
  TempFolder temp_;  // of this process alone: test runs go in parallel
  void SetUp() override {
    folder_ = temp_.path();
    std::filesystem::create_directories(folder_ / "Languages");
    SetModuleFileNameOverride((folder_ / "pelmoran").string());
    Write("KeyID.INI", "[Translation]\nFILE=1\nOK=1163\n");
    Write("English.lng", "[Translation]\nFILE=File\nOK=OK\n");
    Write("Chinese.lng", "[Translation]\nFILE=文件\nOK=确定\n");
  }
  void TearDown() override { SetModuleFileNameOverride(""); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "Languages" / name, std::ios::binary) << text;
  }
  std::string ProfileText() const {
    std::ifstream in(folder_ / "Languages" / "Multilanuage.INI");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path folder_;
  services::FakeServices fake_;  // skips the loader's pauses, answers its boxes
  services::FakeClock& clock_ = fake_.Clock();
};

TEST_F(TranslatorFiles, LoadsTheConfiguredLanguageWithTwoPauses) {
  Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
  g_Translator.Load();
  EXPECT_EQ(g_Translator.GetText(1), CString("File"));
  EXPECT_EQ(g_Translator.GetText(1163), CString("OK"));
  EXPECT_EQ(clock_.Sleeps(), (std::vector<DWORD>{500, 500}));
  // The platform's own texts (a box's buttons) follow the language loaded.
  EXPECT_EQ(PRIMARYLANGID(GetThreadUILanguage()), LANG_ENGLISH);
  std::filesystem::remove(folder_ / "Languages" / "Multilanuage.INI");
  g_Translator.Load();  // no profile: Chinese
  EXPECT_EQ(g_Translator.GetText(1), CString("文件"));
  EXPECT_EQ(PRIMARYLANGID(GetThreadUILanguage()), LANG_CHINESE);
}

// Qt's own dialogs speak the program's language: the buttons of a file
// dialog read Chinese while the program does, and English again after a
// switch to English.
TEST_F(TranslatorFiles, QtsOwnDialogsFollowTheLanguage) {
  auto buttons = [] {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
      texts << button->text().remove('&');
    texts.sort();
    return texts.join('|').toStdString();
  };
  g_Translator.Load();  // no profile: Chinese
  EXPECT_EQ(buttons(), "取消|打开(O)");
  EXPECT_TRUE(g_Translator.SwitchLanguage("English"));
  EXPECT_EQ(buttons(), "Cancel|Open");
  EXPECT_TRUE(g_Translator.SwitchLanguage("Chinese"));
  EXPECT_EQ(buttons(), "取消|打开(O)");
}

// A missing, oversized or damaged file is reported in the language loaded
// alone, in the text the program carries (the fallback table below), and
// every text is then the carried one: id 1 reads the menu's "File" or "文件".
TEST_F(TranslatorFiles, BrokenFilesAreReported) {
  struct Row {
    const char* name;
    const char* language;
    std::string lng;      // the language's file; empty: no file
    std::string box;      // "@@" stands for the file's path
    const char* textOf1;  // what id 1 reads afterwards
  };
  const std::string missingEn =
      "The language file @@ is missing or has no [Translation] entries. Pelmoran shows the "
      "English texts it carries instead.";
  const std::string tooLarge = "[Translation]\n" + Repeat("FILE=" + Repeat("x", 200) + "\n", 110);
  const std::string damaged = "[Translation]\nFILE=File\nOK=O\x01K\n";
  const std::string tooLong = "[Translation]\nFILE=File\nOK=" + Repeat("y", 300) + "\n";
  const std::vector<Row> rows = {
      {"missing", "English", "", missingEn, "File"},
      {"missing", "Chinese", "",
       "语言文件 @@ 不存在或其中没有 [Translation] 条目。Pelmoran 改用其自带的中文文字显示。",
       "文件"},
      {"no section", "English", "[Other]\nFILE=File\n", missingEn, "File"},
      {"too large", "English", tooLarge,
       "The language file @@ is too large, so none of its texts is loaded. Pelmoran shows the "
       "English texts it carries instead.",
       "File"},
      {"too large", "Chinese", tooLarge,
       "语言文件 @@ 过大，其中的文字均未载入。Pelmoran 改用其自带的中文文字显示。", "文件"},
      {"a byte no text holds", "English", damaged,
       "The language file @@ is damaged: line 3 holds a NUL, a control character or a byte that "
       "is not UTF-8, so none of its texts is loaded. Pelmoran shows the English texts it "
       "carries instead.",
       "File"},
      {"a byte no text holds", "Chinese", damaged,
       "语言文件 @@ 已损坏：第 3 行含有 NUL、控制字符或非 UTF-8 字节，其中的文字均未载入。"
       "Pelmoran 改用其自带的中文文字显示。",
       "文件"},
      {"an entry too long", "English", tooLong,
       "The language file @@ is damaged: 1 of its entries are longer than 255 characters or "
       "come after the first 1024; they were left out.",
       "File"},
      {"an entry too long", "Chinese", tooLong,
       "语言文件 @@ 已损坏：其中 1 条条目超过 255 个字符或位于第 1024 条之后，未能载入。", "File"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + ", " + row.language);
    const std::string file = std::string(row.language) + ".lng";
    Write("Multilanuage.INI", std::string("[Config]\nLanguage=") + row.language + "\n");
    std::filesystem::remove(folder_ / "Languages" / file);
    if (!row.lng.empty()) Write(file, row.lng);
    ScriptedBoxes boxes;
    boxes.Expect(IDOK);
    g_Translator.Load();
    std::string box = row.box;
    box.replace(box.find("@@"), 2, (folder_ / "Languages" / file).string());
    const std::vector<MessageBoxCall> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, box);
    EXPECT_EQ(g_Translator.GetText(1), CString(row.textOf1));
  }
}

// Where the language file lacks a message's text, the message shows the
// text the program carries in the language loaded; a text the file has
// wins. A file missing or without entries (the key file too) leaves every
// text the carried one, a menu's as a message's; a file that lacks the
// entry, or whose entry is cut, is out of line with the key file and takes
// every text it lacks from the carried ones. Either is said, in a box of that
// language naming the file and what is used instead.
TEST_F(TranslatorFiles, AMessageTheFileLacksShowsTheCarriedText) {
  const std::string missingEn =
      " is missing or has no [Translation] entries. Pelmoran shows the English texts it carries "
      "instead.";
  const std::string missingZh =
      " 不存在或其中没有 [Translation] 条目。Pelmoran 改用其自带的中文文字显示。";
  const std::string carriedEn = "The language file @@" + missingEn;
  const std::string carriedZh = "语言文件 @@" + missingZh;
  struct Row {
    const char* name;
    const char* language;
    const char* file;  // the file written, or removed when `text` is empty
    std::string text;
    std::string box;      // the box of the load, whole or (after "...") in part; empty: none
    const char* textOf1;  // the menu text id 1 reads
    std::string message;  // what the message shows
  };
  const std::string lng = folder_.string() + "/Languages/";
  const std::vector<Row> rows = {
      {"English file missing", "English", "English.lng", "",
       "The language file " + lng + "English.lng" + missingEn, "File", carriedEn},
      {"Chinese file missing", "Chinese", "Chinese.lng", "",
       "语言文件 " + lng + "Chinese.lng" + missingZh, "文件", carriedZh},
      {"no [Translation] section", "English", "English.lng", "[Other]\nFILE=File\nMSG=Mine\n",
       "The language file " + lng + "English.lng" + missingEn, "File", carriedEn},
      {"key file missing", "Chinese", "KeyID.INI", "", "语言文件 " + lng + "KeyID.INI" + missingZh,
       "文件", carriedZh},
      {"cut short in the entry", "English", "English.lng", "[Translation]\nFILE=File\nMSG",
       "...does not line up with the key file", "File", carriedEn},
      {"cut short in a character", "Chinese", "Chinese.lng",
       "[Translation]\nFILE=文件\nMSG=语\xE8\xA8", "...与键文件 KeyID.INI 不一致", "文件",
       carriedZh},
      {"the entry missing", "English", "English.lng", "[Translation]\nFILE=File\n",
       "...does not line up with the key file", "File", carriedEn},
      {"the entry without text", "Chinese", "Chinese.lng", "[Translation]\nFILE=文件\nMSG=\n", "",
       "文件", carriedZh},
      {"the file's own text", "English", "English.lng", "[Translation]\nFILE=File\nMSG=Mine\n", "",
       "File", "Mine"},
      // A language the program carries no texts of: Chinese, the default.
      {"another language's file missing", "Français", "Français.lng", "",
       "语言文件 " + lng + "Français.lng" + missingZh, "文件", carriedZh},
  };
  for (const Row& row : rows) {
    SetUp();
    Write("KeyID.INI", "[Translation]\nFILE=1\nMSG=307\n");
    Write("Multilanuage.INI", std::string("[Config]\nLanguage=") + row.language + "\n");
    if (row.text.empty())
      std::filesystem::remove(folder_ / "Languages" / row.file);
    else
      Write(row.file, row.text);
    const bool inPart = row.box.rfind("...", 0) == 0;
    ScriptedBoxes boxes;
    if (!row.box.empty()) boxes.Expect(IDOK, inPart ? row.box.substr(3) : std::string());
    g_Translator.Load();
    const std::vector<MessageBoxCall> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), row.box.empty() ? 0u : 1u) << row.name;
    if (!row.box.empty() && !inPart) {
      EXPECT_EQ(shown[0].text, row.box) << row.name;
    }
    EXPECT_EQ(g_Translator.GetText(1), CString(row.textOf1)) << row.name;
    EXPECT_EQ(g_Translator.ShownText(1), CString(row.textOf1)) << row.name;
    EXPECT_EQ(g_Translator.ShownText(language::kMsgLanguageFileMissing).str(), row.message)
        << row.name;
  }
}

// A language file whose keys do not line up with the key file's (entries
// missing, added or moved, or the file cut short in an entry, in a key or
// inside a character) is joined by key: each text it holds lands on its own
// id, each it lacks, holds without a text or whose entry was cut is the
// carried one of the language, and one box in that language names the file.
// A cut in a line that is no entry takes no entry with it. A file in order,
// its quirks included, is joined by position without a word.
TEST_F(TranslatorFiles, ALanguageFileOutOfLineIsJoinedByKey) {
  const std::string lng = folder_.string() + "/Languages/";
  const std::string outOfLineEn =
      "The language file " + lng +
      "English.lng does not line up with the key file KeyID.INI: entries are missing, added, "
      "moved or cut short. Each text is taken by its key; the texts the file lacks are shown in "
      "the English texts Pelmoran carries.";
  const std::string outOfLineZh = "语言文件 " + lng +
                                  "Chinese.lng 与键文件 KeyID.INI 不一致：有条目缺失、多出、移位"
                                  "或被截断。各条文字按其键读取；文件中缺少的文字改用 Pelmoran "
                                  "自带的中文文字显示。";
  const std::string msgEn(language::CarriedText(307, language::CarriedLanguage::English));
  const std::string msgZh(language::CarriedText(307, language::CarriedLanguage::Chinese));
  struct Row {
    const char* name;
    const char* language;
    std::string entries;  // below [Translation]
    bool outOfLine;
    std::vector<std::string> texts;  // of ids 1, 2, 3 and 307
  };
  const std::string en1 = "MENU_1=Fichier\n", en2 = "MENU_2=Edition\n", en3 = "MENU_3=Affichage\n",
                    en307 = "MSG_307=Mine\n";
  const std::vector<std::string> own = {"Fichier", "Edition", "Affichage", "Mine"};
  const std::vector<Row> rows = {
      {"in order", "English", en1 + en2 + en3 + en307, false, own},
      {"in order without the last line end", "English", en1 + en2 + en3 + "MSG_307=Mine", false,
       own},
      // Taken as it stands: it cannot be told from a file saved so.
      {"the last text cut, the file as long as the key file",
       "English",
       en1 + en2 + en3 + "MSG_307=Mi",
       false,
       {"Fichier", "Edition", "Affichage", "Mi"}},
      {"an entry without '=' keeps its place",
       "English",
       en1 + "no equals\n" + en3 + en307,
       false,
       {"Fichier", "", "Affichage", "Mine"}},
      {"an entry missing",
       "English",
       en1 + en3 + en307,
       true,
       {"Fichier", "Edit", "Affichage", "Mine"}},
      {"three entries missing", "English", en3 + "\n", true, {"File", "Edit", "Affichage", msgEn}},
      {"an entry added", "English", en1 + "MENU_9=Extra\n" + en2 + en3 + en307, true, own},
      {"an entry added at the end", "English", en1 + en2 + en3 + en307 + "MENU_9=Extra\n", true,
       own},
      {"two entries moved", "English", en1 + en3 + en2 + en307, true, own},
      {"an entry without '=' and one missing",
       "English",
       en1 + "no equals\n" + en307,
       true,
       {"Fichier", "Edit", "View", "Mine"}},
      {"cut in a text",
       "English",
       en1 + en2 + "MENU_3=Affi",
       true,
       {"Fichier", "Edition", "View", msgEn}},
      {"cut in a key", "English", en1 + en2 + "MENU_", true, {"Fichier", "Edition", "View", msgEn}},
      {"cut in the last key, the file as long as the key file",
       "English",
       en1 + en2 + en3 + "MSG_30",
       true,
       {"Fichier", "Edition", "Affichage", msgEn}},
      {"cut after the '='",
       "English",
       en1 + en2 + "MENU_3=",
       true,
       {"Fichier", "Edition", "View", msgEn}},
      {"cut after a line end", "English", en1 + en2, true, {"Fichier", "Edition", "View", msgEn}},
      {"cut inside a character",
       "Chinese",
       "MENU_1=档案\nMENU_2=编\xE8\xBE",
       true,
       {"档案", "编辑", "视图", msgZh}},
      {"cut inside the last character of the last text",
       "Chinese",
       "MENU_1=档案\nMENU_2=编辑\nMENU_3=视图\nMSG_307=语\xE8",
       true,
       {"档案", "编辑", "视图", msgZh}},
      {"cut after the first byte of a four-byte character",
       "English",
       en1 + en2 + en3 + "MSG_307=\xF0",
       true,
       {"Fichier", "Edition", "Affichage", msgEn}},
      // Cut inside a character of a line that is no entry of the section:
      // the file is cut short, but every entry is whole.
      {"cut inside a character of a comment after the last entry", "English",
       en1 + en2 + en3 + en307 + ";note \xE2\x80", true, own},
      {"cut inside a character of a comment, Chinese",
       "Chinese",
       "MENU_1=档案\nMENU_2=编辑\nMENU_3=视图\nMSG_307=语言\n;注\xE9",
       true,
       {"档案", "编辑", "视图", "语言"}},
      {"cut inside a character of another section's entry", "English",
       en1 + en2 + en3 + en307 + "[Notes]\nNOTE=\xE2\x80", true, own},
      // A line of blanks and a cut character is an entry without '=' to the
      // reader: cut, it takes no text with it.
      {"cut inside a character of a line of blanks", "English",
       en1 + en2 + en3 + en307 + " \t\xE2\x80", true, own},
      {"cut inside a character after a blank line", "English", en1 + en2 + en3 + en307 + "\n\xE2",
       true, own},
      // Joined by key, an entry with its key and no text is one the file lacks.
      {"an entry added, one without a text",
       "English",
       en1 + "MENU_2=\n" + "MENU_9=Extra\n" + en3 + en307,
       true,
       {"Fichier", "Edit", "Affichage", "Mine"}},
  };
  for (const Row& row : rows) {
    SetUp();
    Write("KeyID.INI", "[Translation]\nMENU_1=1\nMENU_2=2\nMENU_3=3\nMSG_307=307\n");
    Write("Multilanuage.INI", std::string("[Config]\nLanguage=") + row.language + "\n");
    const bool english = std::string(row.language) == "English";
    Write(english ? "English.lng" : "Chinese.lng", "[Translation]\n" + row.entries);
    ScriptedBoxes boxes;
    if (row.outOfLine) boxes.Expect(IDOK);
    g_Translator.Load();
    const std::vector<MessageBoxCall> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), row.outOfLine ? 1u : 0u) << row.name;
    if (row.outOfLine) {
      EXPECT_EQ(shown[0].text, english ? outOfLineEn : outOfLineZh) << row.name;
    }
    const int ids[] = {1, 2, 3, 307};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(g_Translator.GetText(ids[i]).str(), row.texts[static_cast<std::size_t>(i)])
          << row.name << ", id " << ids[i];
  }
}

// Entries that, each with its NUL, fill all of the section buffer but its
// last byte, then one more entry: the reader has no room left for it at all.
TEST_F(TranslatorFiles, ALanguageFileOneByteShortOfTheBufferIsTooLarge) {
  std::string lng = "[Translation]\n";
  int filled = 0;
  while (kLngSectionBytes - 1 - filled > 200) {
    lng += "FILE=" + Repeat("x", 194) + "\n";  // 199 bytes and a NUL in the buffer
    filled += 200;
  }
  lng += Repeat("y", kLngSectionBytes - 1 - filled - 1 - 2) + "=z\n";  // fills the rest less one
  lng += "OK=OK\n";
  Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
  Write("English.lng", lng);
  ScriptedBoxes boxes;
  boxes.Expect(IDOK, "too large");
  g_Translator.Load();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("English.lng"), std::string::npos);
  EXPECT_EQ(g_Translator.GetText(1), CString("File"));  // the carried text, not the file's
}

// Entries that take, each with its NUL, exactly `bytes` of the section
// buffer: `entries` first, then fillers of at most 200 bytes.
std::string SectionFilling(const std::vector<std::string>& entries, int bytes) {
  std::string text = "[Translation]\n";
  int remaining = bytes;
  for (const std::string& e : entries) {
    text += e + "\n";
    remaining -= static_cast<int>(e.size()) + 1;
  }
  while (remaining > 0) {
    const int n = remaining > 400 ? 200 : remaining > 200 ? remaining / 2 : remaining;
    text += "F=" + Repeat("x", n - 3) + "\n";  // n - 1 characters and the NUL
    remaining -= n;
  }
  return text;
}

// The reader reports size - 2 both for a section it cut and for one that
// fits with one byte to spare: a section fits up to size - 1 bytes of
// entries and loads; one of size bytes is too large.
TEST_F(TranslatorFiles, ASectionThatFitsLoadsToTheLastByte) {
  struct Row {
    const char* file;
    int bytes;
    bool fits;
  };
  const Row rows[] = {
      {"English.lng", kLngSectionBytes - 2, true}, {"English.lng", kLngSectionBytes - 1, true},
      {"English.lng", kLngSectionBytes, false},    {"KeyID.INI", kKeyIdSectionBytes - 2, true},
      {"KeyID.INI", kKeyIdSectionBytes - 1, true}, {"KeyID.INI", kKeyIdSectionBytes, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " of " + std::to_string(row.bytes) + " bytes");
    SetUp();
    Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
    const bool keys = std::string(row.file) == "KeyID.INI";
    Write(row.file, SectionFilling(keys ? std::vector<std::string>{"FILE=1", "OK=1163"}
                                        : std::vector<std::string>{"FILE=File", "OK=OK"},
                                   row.bytes));
    // The fillers are entries the other file lacks: a file that fits is
    // out of line with it, and joined by key.
    ScriptedBoxes boxes;
    boxes.Expect(IDOK, row.fits ? "does not line up" : "too large");
    g_Translator.Load();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    if (row.fits) {
      EXPECT_EQ(g_Translator.GetText(1), CString("File"));
      EXPECT_EQ(g_Translator.GetText(1163), CString("OK"));
    } else {
      EXPECT_NE(boxes.Shown()[0].text.find(row.file), std::string::npos);
      EXPECT_TRUE(InEnglishAlone(boxes.Shown()[0].text));
      EXPECT_EQ(g_Translator.GetText(1163), CString());
    }
  }
}

// A NUL or a control character inside a line would split or bend its entry
// and move every later text onto the wrong id: the file is reported as
// damaged, with the line, and none of its texts is taken.
TEST_F(TranslatorFiles, AByteNoTextHoldsMakesTheFileDamagedNotShifted) {
  struct Row {
    const char* name;
    const char* file;
    std::string text;
    const char* line;
  };
  using namespace std::string_literals;
  const std::vector<Row> rows = {
      {"NUL in a text", "English.lng", "[Translation]\nFILE=Fi\0le\nOK=OK\n"s, "line 2"},
      {"control byte", "English.lng", "[Translation]\r\nFILE=File\r\nOK=O\x01K\r\n"s, "line 3"},
      {"carriage return alone", "English.lng", "[Translation]\nFILE=Fi\rle\nOK=OK\n"s, "line 2"},
      {"NUL in the key file", "KeyID.INI", "[Translation]\nFILE=1\0\nOK=1163\n"s, "line 2"},
      // Bytes that are no UTF-8: their texts would show garbled.
      {"stray continuation byte", "English.lng", "[Translation]\nFILE=Fi\x80le\nOK=OK\n"s,
       "line 2"},
      {"character cut at the line end", "English.lng", "[Translation]\nFILE=File\nOK=\xE7\xA1\n"s,
       "line 3"},
      {"character cut at the key file's end", "KeyID.INI", "[Translation]\nFILE=1\nOK=1\xF0\x9F"s,
       "line 3"},
      {"overlong slash", "English.lng", "[Translation]\nFILE=\xC0\xAF\nOK=OK\n"s, "line 2"},
      {"overlong three bytes", "English.lng", "[Translation]\nFILE=\xE0\x9F\xBF\nOK=OK\n"s,
       "line 2"},
      {"surrogate", "English.lng", "[Translation]\nFILE=\xED\xA0\x80\nOK=OK\n"s, "line 2"},
      {"above U+10FFFF", "English.lng", "[Translation]\nFILE=\xF4\x90\x80\x80\nOK=OK\n"s, "line 2"},
      {"Latin-1 text", "English.lng", "[Translation]\nFILE=Fichier\nOK=D\xE9j\xE0\n"s, "line 3"},
      {"byte FF in the key file", "KeyID.INI",
       "[Translation]\nFILE=1\nOK=\xFF"
       "1163\n"s,
       "line 3"},
  };
  Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
  for (const Row& row : rows) {
    SetUp();  // both files sound again
    Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
    Write(row.file, row.text);
    ScriptedBoxes boxes;
    boxes.Expect(IDOK, "damaged");
    g_Translator.Load();
    ASSERT_EQ(boxes.Shown().size(), 1u) << row.name;
    const std::string shown = boxes.Shown()[0].text;
    EXPECT_TRUE(InEnglishAlone(shown)) << row.name << ": " << shown;
    EXPECT_NE(shown.find(row.file), std::string::npos) << row.name;
    EXPECT_NE(shown.find(row.line), std::string::npos) << row.name;
    // No text of the file lands anywhere: id 1 has the carried one, and 1163,
    // which the program carries no text for, none.
    EXPECT_EQ(g_Translator.GetText(1), CString("File")) << row.name;
    EXPECT_EQ(g_Translator.GetText(1163), CString()) << row.name;
  }
}

// Every well-formed UTF-8 character loads, the edges of each length among
// them.
TEST_F(TranslatorFiles, WellFormedUtf8LoadsAsItIs) {
  using namespace std::string_literals;
  const std::string text =
      "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80"
      "\xF4\x8F\xBF\xBF文件😀"s;
  Write("Multilanuage.INI", "[Config]\nLanguage=English\n");
  Write("English.lng", "\xEF\xBB\xBF\n[Translation]\nFILE=" + text + "\nOK=OK\n");
  ScriptedBoxes boxes;
  g_Translator.Load();
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(g_Translator.GetText(1).str(), text);
  EXPECT_EQ(g_Translator.GetText(1163), CString("OK"));
}

TEST_F(TranslatorFiles, ALanguageNameThatIsNoPlainFileNameFallsBackToChinese) {
  for (const char* name : {"../English", "sub/English", ".hidden", "C:English"}) {
    Write("Multilanuage.INI", std::string("[Config]\nLanguage=") + name + "\n");
    ScriptedBoxes boxes;
    boxes.Expect(IDOK, "不是普通文件名，改用中文");  // in Chinese, the language used
    g_Translator.Load();
    EXPECT_EQ(g_Translator.GetText(1), CString("文件")) << name;
  }
  EXPECT_TRUE(shell::IsPlainLanguageName("English"));
  EXPECT_TRUE(shell::IsPlainLanguageName("Español (México)"));
}

TEST_F(TranslatorFiles, SwitchingToTheConfiguredLanguageReloadsNothing) {
  g_Translator.Load();
  clock_.Clear();
  EXPECT_FALSE(g_Translator.SwitchLanguage("Chinese"));  // the default, no profile yet
  EXPECT_TRUE(clock_.Sleeps().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Languages" / "Multilanuage.INI"));

  EXPECT_TRUE(g_Translator.SwitchLanguage("English"));
  EXPECT_EQ(ProfileText(), "[Config]\nLanguage=English\n");
  EXPECT_EQ(g_Translator.GetText(1163), CString("OK"));
  EXPECT_EQ(clock_.Sleeps(), (std::vector<DWORD>{500, 500}));
  EXPECT_FALSE(g_Translator.SwitchLanguage("English"));
}

// Installed, the language files are read from <prefix>/share/pelmoran and the
// choice is kept in the user's configuration folder, read first at the next
// start; the package's own profile stays the default. A choice that cannot
// be kept is said, and holds until the program ends.
TEST(TranslatorInstalled, TheChoiceIsKeptInTheUsersFolderAndSaidWhenItCannotBe) {
  TempFolder root;
  services::FakeServices fake;
  const auto languages = root.path() / "usr/share/pelmoran/Languages";
  std::filesystem::create_directories(languages);
  std::filesystem::create_directories(root.path() / "usr/bin");
  const auto write = [&](const char* name, const char* text) {
    std::ofstream(languages / name, std::ios::binary) << text;
  };
  write("KeyID.INI", "[Translation]\nFILE=1\n");
  write("English.lng", "[Translation]\nFILE=File\n");
  write("Chinese.lng", "[Translation]\nFILE=文件\n");
  write("Multilanuage.INI", "[Config]\nLanguage=Chinese\n");
  SetModuleFileNameOverride((root.path() / "usr/bin/pelmoran").string());
  ScopedEnv home("HOME", (root.path() / "home").c_str());
  ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
  const std::string own = root / "home/.config/pelmoran/Multilanuage.INI";

  g_Translator.Load();
  EXPECT_EQ(g_Translator.GetText(1), CString("文件"));
  EXPECT_TRUE(g_Translator.SwitchLanguage("English"));
  EXPECT_EQ(g_Translator.GetText(1), CString("File"));
  EXPECT_EQ(ReadAll(own), "[Config]\nLanguage=English\n");
  EXPECT_EQ(ReadAll((languages / "Multilanuage.INI").string()), "[Config]\nLanguage=Chinese\n");
  g_Translator.Load();  // the next start
  EXPECT_EQ(g_Translator.ConfiguredLanguage(), CString("English"));
  EXPECT_EQ(g_Translator.GetText(1), CString("File"));

  // A file where the configuration folder should be: nothing can be kept,
  // yet the language chosen is the one shown, and Help's, until the end.
  {
    ScopedEnv blocked("XDG_CONFIG_HOME", (root.path() / "blocked").c_str());
    std::ofstream(root.path() / "blocked") << "a file";
    ScriptedBoxes boxes;
    boxes.Expect(IDOK, "could not be kept");
    EXPECT_TRUE(g_Translator.SwitchLanguage("English"));  // the default here is Chinese again
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("blocked/pelmoran/Multilanuage.INI"), std::string::npos);
    EXPECT_TRUE(InEnglishAlone(boxes.Shown()[0].text));  // the language chosen
    EXPECT_EQ(g_Translator.GetText(1), CString("File"));
    EXPECT_EQ(g_Translator.ConfiguredLanguage(), CString("English"));
    EXPECT_FALSE(g_Translator.SwitchLanguage("English"));
    // Back to Chinese, which the blocked folder cannot keep either.
    boxes.Expect(IDOK, "无法保存所选语言");
    EXPECT_TRUE(g_Translator.SwitchLanguage("Chinese"));
    EXPECT_EQ(g_Translator.GetText(1), CString("文件"));
    EXPECT_EQ(boxes.Shown().size(), 2u);
  }
  // Kept again once the folder can be written: the choice unkept is gone.
  EXPECT_TRUE(g_Translator.SwitchLanguage("English"));
  EXPECT_TRUE(g_Translator.SwitchLanguage("Chinese"));
  EXPECT_EQ(ReadAll(own), "[Config]\nLanguage=Chinese\n");
  g_Translator.Load();  // the next start
  EXPECT_EQ(g_Translator.GetText(1), CString("文件"));
  SetModuleFileNameOverride("");
  g_Translator.ClearTables();
}

TEST(TranslatorDialogs, CaptionAndControlsTakeTheirTexts) {
  std::string error;
  ASSERT_TRUE(resources::LoadText(R"(
dialog 7001 0 0 120 60
  caption "Resource caption"
  style WS_POPUP|WS_CAPTION
  control 10 Static "res A" 5 5 50 8
  control 11 Button "res B" 5 15 50 12 BS_PUSHBUTTON
  control 11 Static "second 11" 5 30 50 8
  control 12 Edit "keep" 60 5 50 12 WS_BORDER
end
)",
                                  "", &error))
      << error;
  Join({"D=Translated", "A=Text A", "B=Text B"}, {"D=7001", "A=10", "B=11"});
  HWND dialog = CreateDialogParam(nullptr, 7001, nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  g_Translator.TranslateDialog(dialog, 7001);
  EXPECT_EQ(GetWindowTextString(dialog), "Translated");
  EXPECT_EQ(GetWindowTextString(GetDlgItem(dialog, 10)), "Text A");
  EXPECT_EQ(GetWindowTextString(GetDlgItem(dialog, 11)), "Text B");
  HWND second = GetWindow(GetDlgItem(dialog, 11), GW_HWNDNEXT);
  EXPECT_EQ(GetWindowTextString(second), "second 11");  // only the first control of an id
  EXPECT_EQ(GetWindowTextString(GetDlgItem(dialog, 12)), "keep");
  DestroyWindow(dialog);

  // No text for the template: the caption stays, so a damaged file blanks nothing.
  Join({"A=Text A"}, {"A=10"});
  dialog = CreateDialogParam(nullptr, 7001, nullptr, nullptr, 0);
  g_Translator.TranslateDialog(dialog, 7001);
  EXPECT_EQ(GetWindowTextString(dialog), "Resource caption");
  EXPECT_EQ(GetWindowTextString(GetDlgItem(dialog, 11)), "res B");
  DestroyWindow(dialog);
}

}  // namespace
