// The texts of the main frame: menus, status panes, the coordinate bar and
// tooltips in the configured language, switched from the Language menu,
// and the resource's caption where a language file has no text.
#include "shell/frame/tests/FrameFixture.h"

#include "platform/window/Menu.h"
#include "shell/base/ActiveChild.h"
#include "shell/base/ResourceIds.h"
#include "shell/base/Translator.h"

#include <filesystem>
#include <fstream>

namespace shell_test {
namespace {

CString MenuText(HMENU menu, UINT item, UINT flags) {
  char text[256] = {};
  GetMenuString(menu, item, text, sizeof text, flags);
  return text;
}

class Languages : public FrameTest {
 protected:
  HMENU Bar() const { return GetMenu(frame->m_hWnd); }
  CString TopLevel(int position) const { return MenuText(Bar(), position, MF_BYPOSITION); }
  CString Label(int id) const {
    return frame->m_wndCoordinateBar.GetDlgItem(id)->GetWindowTextString();
  }
  CString Tooltip(UINT id, bool wide) {
    if (wide) {
      TOOLTIPTEXTW tip;
      tip.hdr.idFrom = id;
      tip.hdr.code = TTN_NEEDTEXTW;
      frame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&tip));
      return CString(tip.szText);
    }
    TOOLTIPTEXTA tip;
    tip.hdr.idFrom = id;
    tip.hdr.code = TTN_NEEDTEXTA;
    frame->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&tip));
    return CString(tip.szText);
  }
};

TEST_F(Languages, TheFrameShowsTheConfiguredLanguageAndSwitchesOnTheLanguageMenu) {
  EXPECT_EQ(TopLevel(0), CString("File"));
  EXPECT_EQ(TopLevel(9), CString("Help"));
  EXPECT_EQ(MenuText(Bar(), ID_FILE_NEW_WAVE, MF_BYCOMMAND), CString("New..."));
  EXPECT_EQ(MenuText(GetSubMenu(Bar(), 3), 1, MF_BYPOSITION), CString("Line Drawing"));
  EXPECT_EQ(Label(CBaseDLG::IDC_LEFT_LABEL), CString("Cursor 1:"));
  EXPECT_EQ(Tooltip(ID_FILE_OPEN_WAVE, false), CString("Open..."));

  Fake().Clock().Clear();
  Command(ID_LANGUAGE_CHINESE);  // Chinese
  EXPECT_EQ(folder.ProfileLanguage(), "Chinese");
  EXPECT_EQ(Fake().Clock().Sleeps(), (std::vector<DWORD>{500, 500}));
  EXPECT_EQ(TopLevel(0), CString("文件"));
  EXPECT_EQ(MenuText(GetSubMenu(Bar(), 4), 0, MF_BYPOSITION), CString("算术运算"));
  EXPECT_EQ(MenuText(Bar(), ID_LANGUAGE_ENGLISH, MF_BYCOMMAND), CString("English (英语)"));
  EXPECT_EQ(Label(CBaseDLG::IDC_LEFT_LABEL), CString("左光标："));
  EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(1), CString("就绪"));
  EXPECT_EQ(Tooltip(ID_FILE_OPEN_WAVE, true), CString("打开..."));

  // The waveform windows' menu, shown once one opens, is in Chinese too,
  // and so is the frame's own when the last one closes.
  OpenWave("Wave1");
  EXPECT_EQ(GetMenu(frame->m_hWnd), frame->SharedMenu());
  EXPECT_EQ(TopLevel(1), CString("编辑"));
  Command(ID_LANGUAGE_ENGLISH);  // English, while a waveform window is open
  WindowOf("Wave1")->SendMessage(WM_CLOSE);
  ui_test::Pump();
  EXPECT_EQ(GetMenu(frame->m_hWnd), frame->m_hMenuDefault);
  EXPECT_EQ(TopLevel(1), CString("Edit"));

  // Choosing the language in force changes nothing and does not pause.
  Fake().Clock().Clear();
  Command(ID_LANGUAGE_ENGLISH);
  EXPECT_TRUE(Fake().Clock().Sleeps().empty());
  EXPECT_EQ(folder.ProfileLanguage(), "English");
}

// A language file that lacks entries is out of line with the key file: the
// load says so once, in its language, and every text the file lacks is the
// one the program carries in it, so menus, tooltips and labels stay in one
// language. A file missing altogether takes every text from the carried ones
// (its box says so): nothing is left in the words the window was made with,
// which are Chinese.
TEST_F(Languages, TextsALanguageFileLacksAreTheCarriedOnesInItsLanguage) {
  const auto english = folder.Path() / "Languages" / "English.lng";
  std::ofstream(english) << "[Translation]\nMENU_1=Datei\n";  // the first entry only: id 1
  Command(ID_LANGUAGE_CHINESE);
  boxes.Expect(IDOK, "English.lng does not line up with the key file KeyID.INI");
  Command(ID_LANGUAGE_ENGLISH);
  EXPECT_EQ(TopLevel(0), CString("Datei"));
  EXPECT_EQ(TopLevel(1), CString("Edit"));
  EXPECT_EQ(MenuText(Bar(), ID_FILE_OPEN_WAVE, MF_BYCOMMAND), CString("Open..."));
  EXPECT_EQ(Tooltip(ID_FILE_OPEN_WAVE, false), CString("Open..."));
  EXPECT_EQ(Label(CBaseDLG::IDC_LEFT_LABEL), CString("Cursor 1:"));

  std::filesystem::remove(english);
  Command(ID_LANGUAGE_CHINESE);
  boxes.Expect(IDOK, "English.lng is missing");
  Command(ID_LANGUAGE_ENGLISH);
  EXPECT_EQ(TopLevel(0), CString("File"));
  EXPECT_EQ(TopLevel(1), CString("Edit"));
  EXPECT_EQ(MenuText(Bar(), ID_FILE_OPEN_WAVE, MF_BYCOMMAND), CString("Open..."));
  EXPECT_EQ(Tooltip(ID_FILE_OPEN_WAVE, false), CString("Open..."));
  EXPECT_EQ(Label(CBaseDLG::IDC_LEFT_LABEL), CString("Cursor 1:"));
}

}  // namespace
}  // namespace shell_test
