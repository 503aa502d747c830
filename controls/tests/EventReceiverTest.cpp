// A control's event reaches the object that advised for it (a view, a bar)
// as one of that object's handlers: closing the object, or the frame it
// belongs to, from the event leaves both until the handler returns; a sink
// withdrawn by an earlier one's handler is not called. Each object tells its
// end in the story the test reads.
#include "ControlsTestSupport.h"

#include "../../platform/window/tests/UiTestKit.h"
#include "platform/window/Frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_heard;
void Hear(std::string line) { g_heard.push_back(std::move(line)); }

// A window hosting a button control, which it hears through a sink; it may
// also hear another panel's button. Its sinks are withdrawn with its window.
class CEventPanel : public CWnd {
 public:
  using Action = std::function<void(CEventPanel& panel)>;
  CEventPanel(std::string name, bool endsWithWindow)
      : name_(std::move(name)), ends_(endsWithWindow) {}
  ~CEventPanel() override { Hear(name_ + " gone"); }
  bool Make(CWnd* parent, DWORD style) {
    RegisterStandardControls();
    hosted::RegisterHostedControls();
    if (!CreateEx(0, AfxRegisterWndClass(0), name_.c_str(), style, CRect(0, 0, 120, 60), parent, 0))
      return false;
    button = ::CreateWindowEx(0, kButtonClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, m_hWnd,
                              nullptr, nullptr, nullptr);
    return button != nullptr;
  }
  // On the button's click: does `onClick`, then counts the click in a member.
  void Listen(HWND control, Action onClick) {
    IDispatch* sink = hosted::NewEventSink(this, [this, onClick](DISPID event, DISPPARAMS&) {
      if (event != hosted::kButtonClick) return;
      onClick(*this);
      Hear(name_ + " back, click " + std::to_string(++clicks_));
    });
    advised_.emplace_back(control, hosted::AdviseControlEvents(control, sink));
    sink->Release();
  }
  void OnDestroy() {
    for (auto [control, cookie] : advised_) hosted::UnadviseControlEvents(control, cookie);
    advised_.clear();
    Default();
  }
  HWND button = nullptr;

 protected:
  void PostNcDestroy() override {
    if (ends_) delete this;
  }

 private:
  std::string name_;
  bool ends_;
  int clicks_ = 0;
  std::vector<std::pair<HWND, DWORD>> advised_;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CEventPanel, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class CPanelFrame : public CFrameWnd {
 public:
  ~CPanelFrame() override { Hear("frame gone"); }
  CEventPanel bar{"bar", false};
};

void CloseThePanel(CEventPanel& panel) { panel.DestroyWindow(); }
void CloseItsFrame(CEventPanel& panel) { ::DestroyWindow(::GetParent(panel.m_hWnd)); }

class EventReceiverTest : public testing::Test {
 protected:
  void SetUp() override { g_heard.clear(); }
  using Heard = std::vector<std::string>;
};

// The click's handler closes its receiver: a panel that ends with its
// window, or the frame a bar belongs to.
TEST_F(EventReceiverTest, AReceiverClosedFromItsEventStaysUntilTheHandlerReturns) {
  {
    SCOPED_TRACE("the receiver");
    auto* panel = new CEventPanel("panel", true);
    ASSERT_TRUE(panel->Make(nullptr, WS_POPUP | WS_VISIBLE));
    panel->Listen(panel->button, CloseThePanel);
    const HWND handle = panel->m_hWnd;
    ui_test::ShowActive(handle);
    ui_test::ClickCenter(panel->button);
    EXPECT_EQ(g_heard, (Heard{"panel back, click 1", "panel gone"}));
    EXPECT_FALSE(::IsWindow(handle));
  }
  {
    SCOPED_TRACE("the receiver's owner");
    g_heard.clear();
    auto* frame = new CPanelFrame;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(frame->bar.Make(frame, WS_CHILD | WS_VISIBLE));
    frame->bar.Listen(frame->bar.button, CloseItsFrame);
    const HWND handle = frame->m_hWnd;
    ui_test::ShowActive(handle);
    ui_test::ClickCenter(frame->bar.button);
    EXPECT_EQ(g_heard, (Heard{"bar back, click 1", "frame gone", "bar gone"}));
    EXPECT_FALSE(::IsWindow(handle));
  }
}

// Two panels hear one button; the first's handler closes the second, whose
// sink goes with its window and is not called for that click.
TEST_F(EventReceiverTest, ASinkWithdrawnByAnEarlierHandlerIsNotCalled) {
  auto* first = new CEventPanel("first", true);
  auto* second = new CEventPanel("second", true);
  ASSERT_TRUE(first->Make(nullptr, WS_POPUP | WS_VISIBLE));
  ASSERT_TRUE(second->Make(nullptr, WS_POPUP));
  first->Listen(first->button, [second](CEventPanel&) { second->DestroyWindow(); });
  second->Listen(first->button, [](CEventPanel&) {});
  ui_test::ShowActive(first->m_hWnd);
  ui_test::ClickCenter(first->button);
  EXPECT_EQ(g_heard, (Heard{"second gone", "first back, click 1"}));
  first->DestroyWindow();
}
}  // namespace
