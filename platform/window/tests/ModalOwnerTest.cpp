// A window closed while a modal window it owns runs, by a close posted to
// it (as another window, or the program at a session's end, may post one;
// the desktop's own close box does nothing then). The modal window ends as
// cancelled and returns to the handler that opened it; the window's object
// stays until that handler returns and its widgets until the loop is back.
// Nothing is freed under the modal loop: Qt deletes a widget's windows with
// it, and a file dialog or a box lives on the stack of its handler.
#include "UiTestKit.h"

#include "platform/services/Services.h"
#include "platform/window/CommonDialogs.h"
#include "platform/window/Dialogs.h"
#include "platform/window/Frame.h"
#include "platform/window/WindowServices.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
constexpr UINT kOpenCommand = 4002;

int g_liveFrames = 0;

// What the handler saw once its modal window had returned.
struct Seen {
  bool ran = false;
  bool cancelled = false;
  bool handleGone = false;
  bool objectAlive = false;
};

// A frame whose command posts itself a close and then opens a modal window
// of its own, which is up when the close arrives.
class CModalFrame : public CFrameWnd {
 public:
  using Modal = std::function<bool(CWnd* owner)>;  // true when it was cancelled
  explicit CModalFrame(Modal modal) : modal_(std::move(modal)) { ++g_liveFrames; }
  ~CModalFrame() override { --g_liveFrames; }
  void OnOpen() {
    const HWND h = m_hWnd;
    PostMessage(WM_CLOSE);
    seen.cancelled = modal_(this);
    seen.ran = true;
    seen.handleGone = !::IsWindow(h);
    seen.objectAlive = g_liveFrames == 1;
  }
  static Seen seen;

 private:
  Modal modal_;
  DECLARE_MESSAGE_MAP()
};
Seen CModalFrame::seen;
BEGIN_MESSAGE_MAP(CModalFrame, CFrameWnd)
ON_COMMAND(kOpenCommand, OnOpen)
END_MESSAGE_MAP()

struct ModalCase {
  const char* name;
  CModalFrame::Modal modal;
};

class ModalOwner : public testing::TestWithParam<ModalCase> {
 protected:
  void SetUp() override {
    ui_test::ReturnToTheLoop();
    CModalFrame::seen = {};
    g_liveFrames = 0;
  }
  WindowServices real;
  services::Scoped desktop{real};
};

TEST_P(ModalOwner, AWindowClosedUnderItsModalWindowEndsAfterItsHandler) {
  auto* frame = new CModalFrame(GetParam().modal);
  ASSERT_TRUE(frame->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  ui_test::ShowActive(frame->m_hWnd);
  QPointer<QWidget> widget = WidgetOf(frame->m_hWnd);
  frame->SendMessage(WM_COMMAND, kOpenCommand);
  const Seen& seen = CModalFrame::seen;
  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.cancelled);
  EXPECT_TRUE(seen.handleGone) << "the posted close did not arrive in the modal loop";
  EXPECT_TRUE(seen.objectAlive) << "the window's object went inside the handler";
  EXPECT_EQ(g_liveFrames, 0) << "the window's object outlived the handler";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ui_test::ReturnToTheLoop();
  EXPECT_TRUE(widget.isNull()) << "the window's widget outlived the loop's return";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModalOwner,
    testing::Values(ModalCase{"FileDialog",
                              [](CWnd* owner) {
                                CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                                                   "All (*.*)|*.*||", owner);
                                return dialog.DoModal() == IDCANCEL;
                              }},
                    ModalCase{"ColourDialog",
                              [](CWnd* owner) {
                                CColorDialog dialog(0, 0, owner);
                                return dialog.DoModal() == IDCANCEL;
                              }},
                    ModalCase{"MessageBox",
                              [](CWnd* owner) {
                                return ::MessageBox(owner->m_hWnd, "Go on?", "Question",
                                                    MB_OKCANCEL) == IDCANCEL;
                              }},
                    ModalCase{"TemplateDialog",
                              [](CWnd* owner) {
                                DialogTemplate tmpl;
                                tmpl.cx = 200;
                                tmpl.cy = 100;
                                tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
                                DLGPROC quiet = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR {
                                  return FALSE;
                                };
                                HWND dialog =
                                    CreateDialogFromTemplate(tmpl, owner->m_hWnd, quiet, 0);
                                return dialog && RunModalDialog(dialog) != IDOK;
                              }}),
    [](const testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });

}  // namespace
