/*
 * Applies one of eleven window functions to a copy of the chosen waveform and previews the result
 * in the lower graph. The windows are listed once in a macro that generates both the list texts
 * and a parallel array of captureless lambdas, so a window-list index selects the call. A window
 * change goes through OnSelchangeWindow to ApplyWindow, which hands the window run to
 * ProcessSourceAndPlot. The base's OnCommit compares the current inputs with m_workFor and commits
 * the work vector.
 */
#include "tools/Math_windowdlg.h"

#include "analysis/facade/SgAnalysis.h"
#include "tools/ToolSupport.h"
#include "tools/VectorState.h"
#include "waveform/WaveCollections.h"

namespace {

// list text, the call on the work vector w ("NO" leaves the plain copy),
// telling sink the samples as it finishes them.
// clang-format off
#define PELMORAN_WINDOWS(X)                                          \
  X("NO",             SgCore::TellInputAsItIs(sink, w.GetSize()))    \
  X("Triangle",       SG::TriangleWindow(w, sink))                   \
  X("Hanning",        SG::HanningWindow(w, sink))                    \
  X("Hamming",        SG::HammingWindow(w, sink))                    \
  X("Blackman",       SG::BlackmanWindow(w, sink))                   \
  X("Kaiser",         SG::KaiserWindow(w, 4.86, sink))               \
  X("BlackmanHarris", SG::BlackmanHarrisWindow(w, sink))             \
  X("Extend Cosine",  SG::CosineTaperWindow(w, sink))                \
  X("Fall Exp",       SG::ExponentialWindow(w, 0.01, sink))          \
  X("FlatTop",        SG::FlatTopWindow(w, sink))                    \
  X("Force",          SG::ForceWindow(w, 50.0, sink))
// clang-format on

const char* const kWindowNames[] = {
#define PELMORAN_WINDOW_NAME(text, call) text,
    PELMORAN_WINDOWS(PELMORAN_WINDOW_NAME)
#undef PELMORAN_WINDOW_NAME
};
// Bounds both the list fill and ApplyWindow's check.
constexpr int kWindowCount = sizeof kWindowNames / sizeof *kWindowNames;

using WindowCall = void (*)(SG::CSgVectorT<double>&, const SG::StretchSink&);
// Expands the same macro as kWindowNames, so entry i belongs to list text i.
const WindowCall kWindowCalls[] = {
#define PELMORAN_WINDOW_CALL(text, call) \
  [](SG::CSgVectorT<double>& w, const SG::StretchSink& sink) { call; },
    PELMORAN_WINDOWS(PELMORAN_WINDOW_CALL)
#undef PELMORAN_WINDOW_CALL
};

}  // namespace

BEGIN_MESSAGE_MAP(CMath_windowdlg, CMathWorkDialog)
ON_CBN_SELCHANGE(IDC_WAVES, OnSelchangeSource)
ON_CBN_SELCHANGE(IDC_WINDOWS, OnSelchangeWindow)
END_MESSAGE_MAP()

CMath_windowdlg::CMath_windowdlg()
    : CMathWorkDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON, IDC_WAVES, false) {}

void CMath_windowdlg::DoDataExchange(CDataExchange* dx) {
  CMathWorkDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_UPPER_GRAPH, m_upper);
  DDX_Control(dx, IDC_LOWER_GRAPH, m_lower);
}

BOOL CMath_windowdlg::OnInitDialog() {
  CMathWorkDialog::OnInitDialog();
  FillList(IDC_WINDOWS, kWindowNames, kWindowCount);
  SelectIndex(IDC_WINDOWS, 0);
  InitSource();
  UpdateData(FALSE);
  // Computes the first preview with the window selected at index 0, "NO".
  OnSelchangeWindow();
  return TRUE;
}

void CMath_windowdlg::OnSelchangeWindow() {
  UpdateData(TRUE);
  m_nSource = CurSel(IDC_WAVES);
  m_nWindow = CurSel(IDC_WINDOWS);
  // With an empty waveform list, m_nSource is -1 and nothing is processed.
  if (m_nSource >= 0) ApplyWindow(m_nSource, m_nWindow);
}

void CMath_windowdlg::ApplyWindow(int s, int w) {
  // Out of range leaves a plain copy with m_workFor empty, so OK does not commit it.
  if (w < 0 || w >= kWindowCount) {
    CopySource(s);
    return;
  }
  // The inputs are just the waveform and window indices, so OK processes again only when either of
  // them changes.
  tools::ClearUpperVectorState();
  // A refused input raises the math error: the copy stays, nothing is plotted.
  ProcessSourceAndPlot({static_cast<double>(s), static_cast<double>(w)}, false,
                       [&](const SG::StretchSink& sink) { kWindowCalls[w](m_work, sink); });
}
