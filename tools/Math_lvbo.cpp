/*
 * Filters the chosen waveform through one of twelve IIR designs and previews the result under it.
 * The designs are listed once in a macro that generates a table of list texts, function pointers
 * and flags for the cut-off fields each design uses, so a type-list index selects the table entry
 * directly. Every change of waveform or type, and the Filter button, reads the fields and lists
 * back, converts the frequencies to hertz and hands a filter run to ProcessSourceAndPlot. That
 * call copies the waveform into the work vector, filters it in place and plots it. On a refused
 * design or non-finite output, the work vector falls back to the plain copy.
 */
#include "tools/Math_lvbo.h"

#include "analysis/facade/SgAnalysis.h"
#include "platform/afx/Exception.h"
#include "tools/ToolSupport.h"
#include "tools/UnitLists.h"
#include "tools/VectorState.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveCollections.h"

namespace {

using enum CMath_lvbo::Control;

// Passband ripple passed to every Chebyshev and elliptic design.
constexpr double kRipple = 0.1;        // dB
// Stopband attenuation, used only by the elliptic designs.
constexpr double kAttenuation = 40.0;  // dB
// Bit flags, so that a band design's fields value kLow | kHigh (3) enables both cut-off rows.
enum : unsigned { kLow = 1, kHigh = 2 };

// Each cut-off: its flag in the filter table, its field and its unit list.
struct CutOffFields {
  unsigned flag;
  int field, unit;
};
// EnableCutOffs walks both entries and tests each flag against the chosen design's fields.
const CutOffFields kCutOffs[] = {{kLow, IDC_LOW, IDC_LOW_UNIT}, {kHigh, IDC_HIGH, IDC_HIGH_UNIT}};

// list text, the call on the work vector w (telling sink the filtered
// samples as it finishes them), the cut-off fields it uses.
// clang-format off
#define PELMORAN_FILTERS(X)                                                                      \
  X("ButterworthLowPass",  SG::ButterworthLowPass(w, fs, fl, order, sink),                      kLow)  \
  X("ButterworthHighPass", SG::ButterworthHighPass(w, fs, fh, order, sink),                     kHigh) \
  X("ButterworthBandPass", SG::ButterworthBandPass(w, fs, fl, fh, order, sink),                 kLow | kHigh) \
  X("ButterworthBandStop", SG::ButterworthBandStop(w, fs, fl, fh, order, sink),                 kLow | kHigh) \
  X("ChebyshevLowPass",    SG::ChebyshevLowPass(w, fs, fl, kRipple, order, sink),               kLow)  \
  X("ChebyshevHighPass",   SG::ChebyshevHighPass(w, fs, fh, kRipple, order, sink),              kHigh) \
  X("ChebyshevBandPass",   SG::ChebyshevBandPass(w, fs, fl, fh, kRipple, order, sink),          kLow | kHigh) \
  X("ChebyshevBandStop",   SG::ChebyshevBandStop(w, fs, fl, fh, kRipple, order, sink),          kLow | kHigh) \
  X("EllipticLowPass",     SG::EllipticLowPass(w, fs, fl, kRipple, kAttenuation, order, sink),  kLow)  \
  X("EllipticHighPass",    SG::EllipticHighPass(w, fs, fh, kRipple, kAttenuation, order, sink), kHigh) \
  X("EllipticBandPass",    SG::EllipticBandPass(w, fs, fl, fh, kRipple, kAttenuation, order, sink), kLow | kHigh) \
  X("EllipticBandStop",    SG::EllipticBandStop(w, fs, fl, fh, kRipple, kAttenuation, order, sink), kLow | kHigh)
// clang-format on

struct FilterKind {
  const char* text;
  void (*run)(SG::CSgVectorT<double>& w, double fs, double fl, double fh, int order,
              const SG::StretchSink& sink);
  unsigned fields;
};
// Each line of PELMORAN_FILTERS becomes one entry, in the same order as the type list filled in
// OnInitDialog. Each captureless lambda converts to the run pointer. A design simply ignores the
// cut-off it does not take, such as fh for a low-pass.
const FilterKind kFilters[] = {
#define PELMORAN_FILTER_KIND(text, call, fields)                             \
  {text,                                                                     \
   [](SG::CSgVectorT<double>& w, double fs, double fl, double fh, int order, \
      const SG::StretchSink& sink) { call; },                                \
   fields},
    PELMORAN_FILTERS(PELMORAN_FILTER_KIND)
#undef PELMORAN_FILTER_KIND
};
// Bounds both the type-index checks and EnableCutOffs.
constexpr int kFilterCount = sizeof kFilters / sizeof *kFilters;

}  // namespace

namespace tools {

// Index 0 divides by 1e6 and index 4 multiplies by it; for example, 2.5 with unit 3 gives 2500 Hz.
// A list with nothing selected (-1) falls to the default and gives 0.
double ToHertz(double v, int unit) {
  switch (unit) {
    case 0: return v / 1e6;
    case 1: return v / 1e3;
    case 2: return v;
    case 3: return v * 1e3;
    case 4: return v * 1e6;
    default: return 0.0;
  }
}

}  // namespace tools

BEGIN_MESSAGE_MAP(CMath_lvbo, CMathWorkDialog)
ON_CBN_SELCHANGE(IDC_WAVES, OnSelchangeSource)
ON_CBN_SELCHANGE(IDC_TYPES, OnSelchangeType)
ON_BN_CLICKED(IDC_FILTER, OnFilter)
END_MESSAGE_MAP()

CMath_lvbo::CMath_lvbo() : CMathWorkDialog(IDD, IDC_OK, IDC_CANCEL_BUTTON, IDC_WAVES, true) {}

// A field that is not a number makes UpdateData(TRUE) fail with the framework's prompt.
void CMath_lvbo::DoDataExchange(CDataExchange* dx) {
  CMathWorkDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_UPPER_GRAPH, m_upper);
  DDX_Control(dx, IDC_LOWER_GRAPH, m_lower);
  DDX_Text(dx, IDC_ORDER, m_nOrder);
  DDX_Text(dx, IDC_SAMPLING, m_dSampling);
  DDX_Text(dx, IDC_LOW, m_dLow);
  DDX_Text(dx, IDC_HIGH, m_dHigh);
}

// Unit lists start at index 2, where ToHertz takes the value as it stands. UpdateData(FALSE)
// writes the member defaults into the fields before OnSelchangeType reads them back, so the first
// filtering uses those defaults rather than blank fields.
BOOL CMath_lvbo::OnInitDialog() {
  CMathWorkDialog::OnInitDialog();
  for (const FilterKind& kind : kFilters)
    SendDlgItemMessage(IDC_TYPES, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.text));
  SelectIndex(IDC_TYPES, 0);
  EnableCutOffs(0);
  for (int id : {IDC_SAMPLING_UNIT, IDC_LOW_UNIT, IDC_HIGH_UNIT}) {
    FillList(id, kFrequencyUnits, kUnitCount);
    SelectIndex(id, 2);
  }
  InitSource();
  UpdateData(FALSE);
  OnSelchangeType();
  return TRUE;
}

// Any list without a selection gives -1.
void CMath_lvbo::ReadLists() {
  m_nSource = CurSel(IDC_WAVES);
  m_nType = CurSel(IDC_TYPES);
  m_nSamplingUnit = CurSel(IDC_SAMPLING_UNIT);
  m_nLowUnit = CurSel(IDC_LOW_UNIT);
  m_nHighUnit = CurSel(IDC_HIGH_UNIT);
}

void CMath_lvbo::EnableCutOffs(int t) {
  // An index outside the table, such as -1, gives no flags and disables both rows. For example, t
  // = 1 (ButterworthHighPass) carries only kHigh, so the low field and its unit are disabled.
  const unsigned fields = t >= 0 && t < kFilterCount ? kFilters[t].fields : 0;
  for (const CutOffFields& cutOff : kCutOffs) {
    Enable(cutOff.field, fields & cutOff.flag);
    Enable(cutOff.unit, fields & cutOff.flag);
  }
}

void CMath_lvbo::OnSelchangeType() {
  UpdateData(TRUE);
  ReadLists();
  EnableCutOffs(m_nType);
  // With an empty waveform list, m_nSource is -1 and nothing is filtered.
  if (m_nSource >= 0) ApplyFilter(m_nSource, m_nType, m_nSamplingUnit, m_nLowUnit, m_nHighUnit);
}

void CMath_lvbo::OnFilter() {
  UpdateData(TRUE);
  ReadLists();
  if (m_nSource >= 0) ApplyFilter(m_nSource, m_nType, m_nSamplingUnit, m_nLowUnit, m_nHighUnit);
}

CMathWorkDialog::Inputs CMath_lvbo::InputsOf(int s, int t, int samplingUnit, int lowUnit,
                                             int highUnit) const {
  // Everything is stored as a double so that the base can compare it with m_workFor, with the
  // waveform index first because ProcessSourceAndPlot reads inputs[0]. Unit indices are kept
  // rather than the converted hertz.
  return {static_cast<double>(s),
          static_cast<double>(t),
          static_cast<double>(samplingUnit),
          static_cast<double>(lowUnit),
          static_cast<double>(highUnit),
          static_cast<double>(m_nOrder),
          m_dSampling,
          m_dLow,
          m_dHigh};
}

CMathWorkDialog::Inputs CMath_lvbo::CurrentInputs() const {
  // The lists are read live, but the numbers come from the members. OnCommit refreshes those
  // members with UpdateData(TRUE) before it compares.
  return InputsOf(CurSel(IDC_WAVES), CurSel(IDC_TYPES), CurSel(IDC_SAMPLING_UNIT),
                  CurSel(IDC_LOW_UNIT), CurSel(IDC_HIGH_UNIT));
}

void CMath_lvbo::ApplyFilter(int s, int t, int samplingUnit, int lowUnit, int highUnit) {
  // m_workFor is left empty by CopySource, so OnCommit does not commit this plain copy.
  if (t < 0 || t >= kFilterCount) {
    CopySource(s);
    return;
  }
  const SG::CSgScalarVector<float>& samples = g_WaveArray[s].thedata;
  const double fs = tools::ToHertz(m_dSampling, samplingUnit);
  const double fl = tools::ToHertz(m_dLow, lowUnit);
  const double fh = tools::ToHertz(m_dHigh, highUnit);
  tools::ClearUpperVectorState();
  bool plotted;
  try {
    // The lambda captures fs, fl and fh by reference; it is called only within
    // ProcessSourceAndPlot, while they are still alive.
    plotted = ProcessSourceAndPlot(InputsOf(s, t, samplingUnit, lowUnit, highUnit), true,
                                   [&](const SG::StretchSink& sink) {
                                     kFilters[t].run(m_work, fs, fl, fh, m_nOrder, sink);
                                   });
  } catch (CException*) {
    // m_workFor already names these inputs, set before the run, and the work vector may be partly
    // filtered, so it is refilled first.
    m_work.Assign(samples.GetData(), samples.GetSize());  // OK commits the plain copy
    throw;  // the framework reports the refused design
  }
  // With checkFinite set, false means a non-finite sample. m_workFor still names these inputs, so
  // OK commits the restored plain copy without filtering again.
  if (!plotted) {
    m_work.Assign(samples.GetData(), samples.GetSize());
    tools::ShowText(kMsgNotFinite);
  }
}
