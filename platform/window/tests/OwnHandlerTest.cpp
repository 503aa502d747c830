// A window ended from inside one of its own handlers: by its menu's item
// (File > Exit), by a command of its context menu, by a dialog's button.
// The handle goes at once, the C++ object once the handler has returned,
// and the Qt widgets once control is back in the event loop: Qt writes into
// a menu or a button after the signal its click raised has returned.
#include "UiTestKit.h"

#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/Menu.h"
#include "platform/window/Resources.h"
#include "platform/window/WindowApi.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr UINT kEndCommand = 4001;
constexpr int kApplyButton = 1008;  // a push button of the sample dialog 500

// What a handler saw just after it ended its own window, and whether the
// clicked widget was left right after Qt had handled the click.
struct EndingSeen {
  bool ran = false;
  bool handleGone = false;   // IsWindow false, FromHandlePermanent null
  bool objectAlive = false;  // its C++ object not yet deleted
  bool widgetAliveAfterClick = false;
};
EndingSeen g_ending;
int g_liveObjects = 0;

void NoteEndedInHandler(HWND h) {
  g_ending.ran = true;
  g_ending.handleGone = !::IsWindow(h) && !CWnd::FromHandlePermanent(h);
  g_ending.objectAlive = g_liveObjects == 1;
}

// A frame ended by the command of its own menu bar's or context menu's item.
// It touches no member after the close: without the rule, it is gone.
class CEndingFrame : public CFrameWnd {
 public:
  CEndingFrame() { ++g_liveObjects; }
  ~CEndingFrame() override {
    ::DestroyMenu(context);  // the frame's own context menu goes with it
    --g_liveObjects;
  }
  void OnEnd() {
    const HWND h = m_hWnd;
    SendMessage(WM_CLOSE);
    NoteEndedInHandler(h);
  }
  void OnRButtonUp(UINT, CPoint at) {
    ClientToScreen(&at);
    ::TrackPopupMenu(context, TPM_LEFTALIGN, at.x, at.y, 0, m_hWnd, nullptr);
  }
  HMENU context = nullptr;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEndingFrame, CFrameWnd)
ON_COMMAND(kEndCommand, OnEnd)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

// A modeless dialog whose button ends it; it deletes itself with its window.
class CEndingDialog : public CDialog {
 public:
  CEndingDialog() : CDialog(500) { ++g_liveObjects; }
  ~CEndingDialog() override { --g_liveObjects; }
  void OnApply() {
    const HWND h = m_hWnd;
    DestroyWindow();
    NoteEndedInHandler(h);
  }
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEndingDialog, CDialog)
ON_BN_CLICKED(kApplyButton, OnApply)
END_MESSAGE_MAP()

// Clicks the item with a real press and release on the open popup, as the
// user does, and notes what is left once Qt's handling of the click is done.
void ClickPopupItem(QMenu* menu, UINT id, const QPointer<QWidget>& watched) {
  for (QAction* action : menu->actions())
    if (action->data().toUInt() == id) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      g_ending.widgetAliveAfterClick = !watched.isNull();
      return;
    }
  ADD_FAILURE() << "no item " << id;
}

class OwnHandlerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(resources::Load(SAMPLE_RESOURCES, &error)) << error;
  }
  void SetUp() override {
    ui_test::ReturnToTheLoop();
    g_ending = {};
    g_liveObjects = 0;
  }
  // A shown frame with the menu bar File > End and the context menu End.
  CEndingFrame* MakeFrame() {
    auto* frame = new CEndingFrame;
    EXPECT_TRUE(frame->Create(nullptr, "ending", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    HMENU bar = CreateMenu(), file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, kEndCommand, "End");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "File");
    frame->m_hMenuDefault = bar;  // destroyed with the frame, as a loaded menu is
    ::SetMenu(frame->m_hWnd, bar);
    frame->context = CreatePopupMenu();
    AppendMenu(frame->context, MF_STRING, kEndCommand, "End");
    ui_test::ShowActive(frame->m_hWnd);
    return frame;
  }
  void ExpectTheRuleHeld(const QPointer<QWidget>& watched) {
    ASSERT_TRUE(g_ending.ran);
    EXPECT_TRUE(g_ending.handleGone);
    EXPECT_TRUE(g_ending.objectAlive) << "the object went inside its own handler";
    EXPECT_TRUE(g_ending.widgetAliveAfterClick) << "the widget went inside its own event";
    EXPECT_EQ(g_liveObjects, 0) << "the object outlived its last handler";
    ui_test::ReturnToTheLoop();
    EXPECT_TRUE(watched.isNull()) << "the widget outlived the loop's return";
  }
};

// File > End closes the frame whose menu bar holds the item: the issue's
// File > Exit with no document open, where the frame's own menu is shown.
TEST_F(OwnHandlerTest, AFrameClosedByItsMenuBarsItemKeepsTheMenuUntilTheLoop) {
  CEndingFrame* frame = MakeFrame();
  QMenuBar* bar = MenuBarOf(frame->m_hMenuDefault);
  ASSERT_NE(bar, nullptr);
  QPointer<QWidget> popup = bar->actions().at(0)->menu();
  ui_test::MenuWatcher watcher([&](QMenu* menu) { ClickPopupItem(menu, kEndCommand, popup); });
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(0)).center());
  for (int i = 0; i < 20 && !g_ending.ran; ++i) ui_test::Pump();
  ExpectTheRuleHeld(popup);
}

// A context menu's command closes its owner while the menu's own loop runs
// (TrackPopupMenu), and the owner's object takes the menu with it.
TEST_F(OwnHandlerTest, AWindowClosedByItsContextMenusCommandOutlivesTheMenusLoop) {
  CEndingFrame* frame = MakeFrame();
  QPointer<QWidget> popup;
  ui_test::MenuWatcher watcher([&](QMenu* menu) {
    popup = menu;
    ClickPopupItem(menu, kEndCommand, popup);
  });
  // The context menu opens from the right button's release: its loop runs
  // inside that handler. A menu takes no release from a pointer that has not
  // moved since it opened: the pointer starts away from the item.
  QCursor::setPos(0, 0);
  frame->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(40, 40));
  ExpectTheRuleHeld(popup);
}

TEST_F(OwnHandlerTest, ADialogEndedFromItsButtonKeepsTheButtonUntilTheLoop) {
  auto* dialog = new CEndingDialog;
  ASSERT_TRUE(dialog->Create(500));
  ui_test::ShowActive(dialog->m_hWnd);
  const HWND apply = ::GetDlgItem(dialog->m_hWnd, kApplyButton);
  QPointer<QWidget> button = WidgetOf(apply);
  ui_test::ClickCenter(apply);
  g_ending.widgetAliveAfterClick = !button.isNull();
  ExpectTheRuleHeld(button);
}
}  // namespace
