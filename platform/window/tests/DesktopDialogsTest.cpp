// The desktop's own dialogs as the user meets them: a message box's buttons
// in the platform's user-interface language, a title bar with a caption
// and a close box alone on boxes, common dialogs and template dialogs, a
// template dialog's size fixed at its template's, and the file dialogs'
// filters showing each pattern once.
#include "UiTestKit.h"

#include "platform/win/UiLanguage.h"
#include "platform/window/Dialogs.h"
#include "platform/window/WindowServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace {

// Runs `look` on the modal window that `show` opens, once it is up.
void LookAtModal(const std::function<void()>& show, const std::function<void(QWidget*)>& look) {
  ui_test::ReturnToTheLoop();
  bool looked = false;
  QTimer::singleShot(0, [&] {
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    EXPECT_NE(modal, nullptr);
    if (modal) look(modal);
    // A check that failed before its answer leaves the window open: it
    // closes, so the test goes on.
    if (auto* dialog = qobject_cast<QDialog*>(modal.data()); dialog && dialog->isVisible())
      dialog->done(QDialog::Rejected);
    looked = true;
  });
  show();
  EXPECT_TRUE(looked);
}

// The title bar the desktop draws: a caption and a close box, no minimise
// or maximise box.
void ExpectCloseBoxAlone(const QWidget* window) {
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);  // the desktop shows only what is asked
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

using ui_test::UiLanguageScope;

constexpr LANGID kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct BoxCase {
  const char* name;
  LANGID language;
  UINT type;
  std::set<std::string> buttons;
  std::string chosen;  // the button pressed
  int answer;
};

class MessageBoxButtons : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxButtons, ShowTheLanguagesTextsAndAnswerWithTheButtonPressed) {
  const BoxCase& c = GetParam();
  UiLanguageScope language(c.language);
  WindowServices real;
  int answer = 0;
  LookAtModal(
      [&] {
        answer = real.MessageBox(nullptr, {"保存 Wave1 ?", "Pelmoran", c.type});
      },
      [&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "Pelmoran");
        ExpectCloseBoxAlone(box);
        std::set<std::string> texts;
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
          texts.insert(b->text().toStdString());
          if (b->text().toStdString() == c.chosen) chosen = b;
        }
        EXPECT_EQ(texts, c.buttons);
        ASSERT_NE(chosen, nullptr);
        chosen->click();
      });
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MessageBoxButtons,
    testing::Values(
        BoxCase{"ChineseYesNoCancel",
                kChinese,
                MB_YESNOCANCEL | MB_ICONQUESTION,
                {"是", "否", "取消"},
                "否",
                IDNO},
        BoxCase{"ChineseOk", kChinese, MB_OK, {"确定"}, "确定", IDOK},
        BoxCase{"ChineseOkCancel", kChinese, MB_OKCANCEL, {"确定", "取消"}, "取消", IDCANCEL},
        BoxCase{"ChineseRetryCancel", kChinese, MB_RETRYCANCEL, {"重试", "取消"}, "重试", IDRETRY},
        BoxCase{"ChineseAbortRetryIgnore",
                kChinese,
                MB_ABORTRETRYIGNORE,
                {"中止", "重试", "忽略"},
                "忽略",
                IDIGNORE},
        BoxCase{"EnglishYesNoCancel",
                kEnglish,
                MB_YESNOCANCEL,
                {"&Yes", "&No", "Cancel"},
                "&Yes",
                IDYES},
        BoxCase{"EnglishYesNo", kEnglish, MB_YESNO, {"&Yes", "&No"}, "&No", IDNO},
        BoxCase{"EnglishOk", kEnglish, MB_OK, {"OK"}, "OK", IDOK}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Esc and the close box (the window system's close request, as Alt+F4 and
// the title bar send it) answer as the desktop does: Cancel where the box
// has it, OK in a box of OK alone, and nothing in a box without either,
// which stays up until a button is pressed.
TEST(MessageBoxEscape, EscAndTheCloseBoxAnswerAsTheDesktopDoes) {
  struct Row {
    const char* name;
    UINT type;
    int answer;  // 0: the box stays, answered then with its first button
    int first;
  };
  const Row rows[] = {
      {"OK", MB_OK, IDOK, IDOK},
      {"OK / Cancel", MB_OKCANCEL, IDCANCEL, IDOK},
      {"Yes / No / Cancel", MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDYES},
      {"Retry / Cancel", MB_RETRYCANCEL, IDCANCEL, IDRETRY},
      {"Yes / No", MB_YESNO | MB_ICONQUESTION, 0, IDYES},
      {"Abort / Retry / Ignore", MB_ABORTRETRYIGNORE, 0, IDABORT},
  };
  UiLanguageScope language(kEnglish);
  WindowServices real;
  const std::function<void(QWidget*)> ways[] = {
      [](QWidget* box) {
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key_Escape);
      },
      [](QWidget* box) { box->windowHandle()->close(); },
  };
  const char* wayNames[] = {"Esc", "close box"};
  for (const Row& row : rows) {
    for (int way = 0; way < 2; ++way) {
      SCOPED_TRACE(std::string(row.name) + ", " + wayNames[way]);
      int answer = 0;
      LookAtModal(
          [&] {
            answer = real.MessageBox(nullptr, {"Save Wave1?", "Pelmoran", row.type});
          },
          [&](QWidget* shown) {
            auto* box = qobject_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            ways[way](box);
            QCoreApplication::processEvents();
            EXPECT_EQ(box->isVisible(), row.answer == 0);
            if (box->isVisible()) box->buttons().front()->click();
          });
      EXPECT_EQ(answer, row.answer ? row.answer : row.first);
    }
  }
}

TEST(UiLanguage, OnlyALanguageWithTextsIsTaken) {
  UiLanguageScope language(kChinese);
  EXPECT_EQ(SetThreadUILanguage(MAKELANGID(0x0C, 0x01)), 0);  // French: no texts
  EXPECT_EQ(GetThreadUILanguage(), kChinese);
  EXPECT_EQ(SetThreadUILanguage(kEnglish), kEnglish);
  EXPECT_EQ(GetThreadUILanguage(), kEnglish);
}

INT_PTR QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A dialog of the usual style has a caption and a close box and keeps the
// size of its template: the desktop gives it no sizing border and no grip
// strip below it. The program may still size it.
TEST(DialogFrames, ADialogHasACloseBoxAloneAndTheFixedSizeOfItsTemplate) {
  DialogTemplate tmpl;
  tmpl.cx = 200;
  tmpl.cy = 100;
  tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  HWND dialog = CreateDialogFromTemplate(tmpl, nullptr, QuietDialogProc, 0, nullptr);
  ASSERT_NE(dialog, nullptr);
  RECT units{0, 0, 200, 100};
  MapDialogRect(dialog, &units);
  QWidget* widget = WidgetOf(dialog);
  ExpectCloseBoxAlone(widget);
  EXPECT_EQ(widget->size(), QSize(units.right, units.bottom));
  EXPECT_EQ(widget->minimumSize(), widget->size());
  EXPECT_EQ(widget->maximumSize(), widget->size());
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, units.right);
  EXPECT_EQ(client.bottom, units.bottom);

  MoveWindow(dialog, 10, 20, 300, 150, TRUE);
  EXPECT_EQ(widget->size(), QSize(300, 150));
  EXPECT_EQ(widget->maximumSize(), QSize(300, 150));
  SetWindowPos(dialog, nullptr, 0, 0, 250, 120, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(widget->size(), QSize(250, 120));
  DestroyWindow(dialog);

  // A sizing border and the two boxes only where the style asks for them.
  tmpl.style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  dialog = CreateDialogFromTemplate(tmpl, nullptr, QuietDialogProc, 0, nullptr);
  ASSERT_NE(dialog, nullptr);
  widget = WidgetOf(dialog);
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(widget->minimumSize(), widget->maximumSize());
  DestroyWindow(dialog);
}

struct FilterCase {
  const char* name;
  const char* filter;
  std::vector<std::string> shown;
};

class FileDialogFilters : public testing::TestWithParam<FilterCase> {};

// The filters as the file dialog's list shows them, and its title bar.
TEST_P(FileDialogFilters, ShowEachPatternOnce) {
  WindowServices real;
  CommonDialogRequest request(CommonDialogRequest::Kind::SaveFile);
  request.filter = GetParam().filter;
  request.title = "Save As";
  LookAtModal([&] { real.CommonDialog(nullptr, request); },
              [&](QWidget* shown) {
                auto* dialog = qobject_cast<QFileDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                ExpectCloseBoxAlone(dialog);
                auto* list = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(list, nullptr);
                std::vector<std::string> items;
                for (int i = 0; i < list->count(); ++i)
                  items.push_back(list->itemText(i).toStdString());
                EXPECT_EQ(items, GetParam().shown);
                dialog->reject();
              });
  EXPECT_FALSE(request.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileDialogFilters,
    testing::Values(FilterCase{"NamesThatShowTheirPatterns",
                               "Comma Separated Values files (*.csv)|*.csv|Bin Files (*.bin)|*.bin|"
                               "dat Files (*.dat)|*.DAT||",
                               {"Comma Separated Values files (*.csv)", "Bin Files (*.bin)",
                                "dat Files (*.dat)"}},
                    FilterCase{"NamesWithoutPatterns",
                               "Text|*.txt;*.log|All files|*.*||",
                               {"Text (*.txt *.log)", "All files (*.*)"}},
                    FilterCase{"NamesWithOtherPatterns",
                               "Data (*.csv)|*.csv;*.txt|Notes (draft)|*.txt||",
                               {"Data (*.csv *.txt)", "Notes (draft) (*.txt)"}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The colour and font dialogs have the same title bar.
TEST(CommonDialogFrames, TheColourAndFontDialogsHaveACloseBoxAlone) {
  WindowServices real;
  for (auto kind : {CommonDialogRequest::Kind::Color, CommonDialogRequest::Kind::Font}) {
    CommonDialogRequest request(kind);
    std::strncpy(request.font.lfFaceName, "Sans", sizeof request.font.lfFaceName - 1);
    request.font.lfHeight = -12;
    LookAtModal([&] { real.CommonDialog(nullptr, request); },
                [&](QWidget* shown) {
                  ExpectCloseBoxAlone(shown);
                  static_cast<QDialog*>(shown)->reject();
                });
    EXPECT_FALSE(request.accepted);
  }
}

}  // namespace
