// Who stays while a handler runs: an object ended from a handler nested in
// others of its own, an owner ended from its member's handler, an object
// made again (itself, or another one at its address) while an end waits,
// and a document that goes inside its own command. Each object tells its
// end in the story the test reads; a handler that touches a member of an
// object already gone is what an address sanitizer reports.
#include "UiTestKit.h"

#include "platform/window/Document.h"
#include "platform/window/Frame.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {
enum : UINT {
  kOuterMessage = WM_APP + 40,
  kInnerMessage,
  kCloseCommand = 4101,
  kRemakeCommand,
  kReplaceCommand,
};

std::vector<std::string> g_story;
void Tell(std::string line) { g_story.push_back(std::move(line)); }

LPCSTR PlainClass() { return AfxRegisterWndClass(0); }

// The one block the objects below that say so are made in, one at a time:
// the next object takes the address the last one left, as the heap often
// gives it (an address sanitizer's heap never does). Poisoned while free.
class SharedBlock {
 public:
  static void* Take(std::size_t size) {
    if (size > sizeof bytes_ || taken_) return nullptr;
    taken_ = true;
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(bytes_, sizeof bytes_);
#endif
    return bytes_;
  }
  static void Give(void*) {
    taken_ = false;
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(bytes_, sizeof bytes_);
#endif
  }

 private:
  alignas(std::max_align_t) static inline unsigned char bytes_[4096];
  static inline bool taken_ = false;
};

// An object of T made in the shared block.
template <class T>
class InSharedBlock : public T {
 public:
  using T::T;
  static void* operator new(std::size_t size) {
    void* p = SharedBlock::Take(size);
    if (!p) throw std::bad_alloc();
    return p;
  }
  static void operator delete(void* p) { SharedBlock::Give(p); }
};

// A frame that tells its end. Its handlers nest: a message sends it
// another, whose handler routes it a command that closes it.
class CStoryFrame : public CFrameWnd {
 public:
  ~CStoryFrame() override { Tell("frame gone"); }
  LRESULT OnOuter(WPARAM, LPARAM) {
    SendMessage(kInnerMessage);
    Tell("outer back, turn " + std::to_string(++turns_));
    return 0;
  }
  LRESULT OnInner(WPARAM, LPARAM) {
    SendMessage(WM_COMMAND, kCloseCommand);
    Tell("inner back, turn " + std::to_string(++turns_));
    return 0;
  }
  void OnCloseCommand() {
    const HWND h = m_hWnd;
    DestroyWindow();
    Tell(std::string(::IsWindow(h) ? "window still there" : "window gone") + ", turn " +
         std::to_string(++turns_));
  }
  // Closes its window and makes it again: the object lives on with the new
  // one.
  void OnRemake() {
    DestroyWindow();
    Create(nullptr, "again", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100));
    Tell(std::string(::IsWindow(m_hWnd) ? "made again" : "not made") + ", turn " +
         std::to_string(++turns_));
  }

 private:
  int turns_ = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStoryFrame, CFrameWnd)
ON_MESSAGE(kOuterMessage, OnOuter)
ON_MESSAGE(kInnerMessage, OnInner)
ON_COMMAND(kCloseCommand, OnCloseCommand)
ON_COMMAND(kRemakeCommand, OnRemake)
END_MESSAGE_MAP()

// A window that closes the frame it belongs to when clicked, then counts the
// click: a member of that frame, made as its child or as a window it owns.
class CClosingMember : public CWnd {
 public:
  ~CClosingMember() override { Tell("member gone"); }
  void OnLButtonUp(UINT, CPoint) {
    ::DestroyWindow(::GetParent(m_hWnd));
    Tell("member back, click " + std::to_string(++clicks_));
  }

 private:
  int clicks_ = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CClosingMember, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class CHoldingFrame : public CFrameWnd {
 public:
  ~CHoldingFrame() override { Tell("frame gone"); }
  CClosingMember member;
};

// A window that deletes itself with its window, made in the shared block.
// Its command closes it and has its owner put a new one in its place.
class CPanel : public CWnd {
 public:
  explicit CPanel(std::string name) : name_(std::move(name)) {}
  ~CPanel() override { Tell(name_ + " gone"); }
  static CPanel* Make(std::string name);
  void OnReplace() {
    DestroyWindow();
    delete this;  // its owner replaces it
    CPanel::Make("second panel");
  }

 protected:
  void PostNcDestroy() override { delete this; }

 private:
  std::string name_;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanel, CWnd)
ON_COMMAND(kReplaceCommand, OnReplace)
END_MESSAGE_MAP()

CPanel* CPanel::Make(std::string name) {
  CPanel* panel = new InSharedBlock<CPanel>(name);
  if (!panel->CreateEx(0, PlainClass(), name.c_str(), WS_POPUP, CRect(0, 0, 80, 40), nullptr, 0))
    Tell(name + " not made");
  return panel;
}

// A document whose command closes it (it deletes itself, as documents do)
// and then shows a panel, which takes the document's address, and closes
// that again.
class CStoryDocument : public CDocument {
 public:
  ~CStoryDocument() override { Tell("document gone"); }
  void OnReplace() {
    const void* address = this;
    OnCloseDocument();
    CPanel* panel = CPanel::Make("panel");
    Tell(static_cast<void*>(panel) == address ? "panel at the document's address"
                                              : "panel elsewhere");
    panel->DestroyWindow();
    Tell("panel closed");
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStoryDocument, CDocument)
ON_COMMAND(kReplaceCommand, OnReplace)
END_MESSAGE_MAP()

class HandlerScopeTest : public testing::Test {
 protected:
  void SetUp() override { g_story.clear(); }
  // A window that ended inside a handler leaves its widget, still shown, to
  // the application's loop: it goes here, before it catches the next test's
  // mouse.
  void TearDown() override { ui_test::ReturnToTheLoop(); }
  static CStoryFrame* MakeFrame() {
    auto* frame = new CStoryFrame;
    EXPECT_TRUE(frame->Create(nullptr, "story", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    return frame;
  }
  using Story = std::vector<std::string>;
};

// Three handlers of one frame run when the innermost closes it: the object
// stays until the outermost returns, though its handle went at once.
TEST_F(HandlerScopeTest, AnObjectClosedInNestedHandlersStaysUntilTheOutermostReturns) {
  CStoryFrame* frame = MakeFrame();
  const HWND h = frame->m_hWnd;
  ::SendMessage(h, kOuterMessage, 0, 0);
  EXPECT_EQ(g_story, (Story{"window gone, turn 1", "inner back, turn 2", "outer back, turn 3",
                            "frame gone"}));
  EXPECT_FALSE(::IsWindow(h));
}

// A member's handler closes the frame that holds it: the frame, and with it
// the member, stays until the member's handler returns. The member is a
// child of the frame or a window the frame owns.
TEST_F(HandlerScopeTest, AnOwnerClosedFromItsMembersHandlerStaysUntilTheHandlerReturns) {
  const struct {
    const char* member;
    DWORD style;
  } cases[] = {{"a child", WS_CHILD | WS_VISIBLE}, {"an owned window", WS_POPUP | WS_VISIBLE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    g_story.clear();
    auto* frame = new CHoldingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "holding", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    ASSERT_TRUE(frame->member.CreateEx(0, PlainClass(), "member", c.style, CRect(10, 10, 60, 40),
                                       frame, 0));
    const HWND frameHandle = frame->m_hWnd;
    ui_test::ShowActive(frameHandle);
    ui_test::ClickCenter(frame->member.m_hWnd);
    EXPECT_EQ(g_story, (Story{"member back, click 1", "frame gone", "member gone"}));
    EXPECT_FALSE(::IsWindow(frameHandle));
  }
}

// The frame's command closes it and makes it again: the end its old window
// asked for is dropped, and the object ends with its new window.
TEST_F(HandlerScopeTest, AnObjectMadeAgainInItsHandlerEndsWithItsNewWindow) {
  CStoryFrame* frame = MakeFrame();
  ::SendMessage(frame->m_hWnd, WM_COMMAND, kRemakeCommand, 0);
  EXPECT_EQ(g_story, Story{"made again, turn 1"});
  ASSERT_TRUE(::IsWindow(frame->m_hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(frame->m_hWnd), frame);
  frame->DestroyWindow();
  EXPECT_EQ(g_story, (Story{"made again, turn 1", "frame gone"}));
}

// A panel closed from its own command waits for it to return; its owner
// deletes it meanwhile and makes a new one at its address. The end that
// waited is the old panel's: the new one stays.
TEST_F(HandlerScopeTest, AnEndThatWaitedIsNotGivenANewObjectAtItsAddress) {
  CPanel* first = CPanel::Make("first panel");
  ::SendMessage(first->m_hWnd, WM_COMMAND, kReplaceCommand, 0);
  ASSERT_EQ(g_story, Story{"first panel gone"});
  auto* second = static_cast<CPanel*>(static_cast<void*>(first));  // the same address
  ASSERT_TRUE(::IsWindow(second->m_hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(second->m_hWnd), second);
  second->DestroyWindow();
  EXPECT_EQ(g_story, (Story{"first panel gone", "second panel gone"}));
}

// A document goes inside its own command: a window made at its address
// while that command runs is another object, which ends with its window at
// once (none of its own handlers runs).
TEST_F(HandlerScopeTest, AnObjectMadeAtTheAddressOfADocumentGoneInItsCommandIsAnother) {
  CDocument* document = new InSharedBlock<CStoryDocument>;
  document->OnCmdMsg(kReplaceCommand, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(g_story, (Story{"document gone", "panel at the document's address", "panel gone",
                            "panel closed"}));
}
}  // namespace
