// The view hears its graph through a sink made for the view: a handler of
// the graph's events that ends the waveform window the view is in leaves
// the view and its frame until the handler returns. The event is raised by
// the graph outside any message of its own (as a change another window makes
// to it would raise it), so nothing but the sink holds the view; the window
// closes when the mouse's handler tells the main window the read-out under
// the mouse.
#include "ViewTestFixture.h"

#include "controls/HostedControl.h"

namespace {

TEST_F(ViewTest, AWindowClosedFromTheViewsEventStaysUntilTheHandlerReturns) {
  CPelmoranView* view = Open(MakeWave("w", Ramp(1000)));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(CTestChildFrame::live, 1);
  const HWND window = view->GetParentFrame()->m_hWnd;
  bool closed = false;
  int framesLeft = -1;
  main_->onTold = [&](UINT message) {
    if (message != WM_TRACK_READOUT || closed) return;
    closed = true;
    ::DestroyWindow(window);
    framesLeft = CTestChildFrame::live;
  };
  SHORT button = 0, shift = 0;
  VARIANT x{}, y{};
  x.vt = y.vt = VT_R8;
  x.dblVal = 300;
  hosted::HostedControlOf(view->Graph().m_hWnd)
      ->Events()
      .Fire(hosted::kPlotAreaMouseMove,
            {hosted::ByRef(&button), hosted::ByRef(&shift), hosted::ByRef(&x), hosted::ByRef(&y)});
  main_->onTold = nullptr;
  ASSERT_TRUE(closed) << "the view told no read-out";
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(framesLeft, 1) << "the waveform window went inside the view's handler";
  EXPECT_EQ(CTestChildFrame::live, 0) << "the waveform window outlived the view's handler";
}

}  // namespace
