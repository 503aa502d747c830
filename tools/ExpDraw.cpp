/*
 * Runs the equation dialog: at init it binds x, pi and e in the parser, fills the equation list
 * with the fixed examples and each non-empty history line, and fills the symbol list. Draw takes
 * the chosen list entry or, for entry 0 or none, the typed text, samples it with SampleEquation
 * straight into g_EquationWave and, when all values are finite, asks the main window to apply it
 * and closes. A parser error goes into the error field instead and the dialog stays open.
 */
#include "tools/ExpDraw.h"

#include "platform/afx/StdioFile.h"
#include "platform/afx/Utf.h"
#include "tools/EquationDrawSimple.h"
#include "tools/EquationSampler.h"
#include "tools/ToolSupport.h"
#include "waveform/LogManager.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveGlobals.h"

#include <sys/stat.h>

namespace {

// Entry 0 stands for the typed text.
const char* const kFixedEquations[] = {
    "Please Select one Equation", "sin(x)", "sin(x+(pi/2))", "cos(x)", "log(x)",
    "sin(0.5*pi*x)*cos(x)"};

struct Symbol {
  const char* text;
  int position;  // as requested; a position past the end appends
};
const Symbol kSymbols[] = {
    {"sin()", 0}, {"cos()", 1}, {"abs()", 3}, {"sqrt()", 4},       {"e", 5},  {"log()", 6},
    {"pi", 7},    {"+", 8},     {"-", 9},     {"*", 10},           {"/", 11}, {"(", 12},
    {")", 13},    {"0-9", 14},  {".", 15},    {"x(Variable)", 16}, {"^", 21}};

}  // namespace

BEGIN_MESSAGE_MAP(CExpDraw, CToolDialog)
ON_BN_CLICKED(IDC_ADD_TO_LIBRARY, OnAddToLibrary)
END_MESSAGE_MAP()

CExpDraw::CExpDraw()
    : CToolDialog(IDD, IDC_DRAW, IDC_CANCEL_BUTTON), m_nPointCount(g_nPointCount) {}

void CExpDraw::DoDataExchange(CDataExchange* dx) {
  CToolDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SYMBOLS, m_symbols);
  DDX_Text(dx, IDC_POINTS, m_nPointCount);
  DDX_Text(dx, IDC_EQUATION, m_strEquation);
}

BOOL CExpDraw::OnInitDialog() {
  CToolDialog::OnInitDialog();
  // Six fixed entries; entry 0 is a prompt, so Draw treats it like no selection.
  FillList(IDC_LIBRARY, kFixedEquations, 6);
  try {
    m_parser.bindVariable(u"x", &m_x);
    m_parser.addConstant(u"pi", 3.14159265359);
    m_parser.addConstant(u"e", 2.718281828459045);
  } catch (const ExprException&) {
    AfxMessageBox("Fail to initialize math parser!");
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const CString history = waveform::EquationHistoryPath();
  struct stat info {};
  // stat only tests that the history file exists before it is opened.
  if (::stat(history, &info) == 0) {
    CStdioFile file;
    if (file.Open(history, CFile::modeRead | CFile::typeText)) {
      CString line;
      while (file.ReadString(line)) {
        line.TrimRight('\r');  // a line ending in CR LF reads as one ending in LF
        if (!line.IsEmpty())
          SendDlgItemMessage(IDC_LIBRARY, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(line.GetString()));
      }
      file.Close();
    }
  }
  SelectIndex(IDC_LIBRARY, 0);
  for (const Symbol& symbol : kSymbols) m_symbols.InsertItem(symbol.position, symbol.text);
  // A plain list of symbols: no column header.
  if (CHeaderCtrl* header = m_symbols.GetHeaderCtrl()) header->ShowWindow(SW_HIDE);
  return TRUE;
}

void CExpDraw::OnDraw() {
  tools::LeaveDrawingModes();
  UpdateData(TRUE);
  // Hands the typed count to the simple evaluator, while the sampling below uses g_nPointCount.
  g_nEvalPointCount = static_cast<unsigned int>(m_nPointCount);
  const int entry = CurSel(IDC_LIBRARY);
  CString expression = entry <= 0 ? m_strEquation : ListText(IDC_LIBRARY, entry);
  expression.Trim(' ');
  // Only typed text is checked for emptiness; a list entry goes to the parser as it is.
  if (expression.IsEmpty() && entry <= 0) {
    tools::ShowText(kMsgNoEquation);
    return;
  }
  SetDlgItemText(IDC_ERROR, "");
  // A negative point count gives n = 0, which leaves the wave empty and counts as finite.
  const unsigned int n = g_nPointCount > 0 ? static_cast<unsigned int>(g_nPointCount) : 0;
  bool finite = true;
  try {
    finite = tools::SampleEquation(m_parser, m_x, AfxUtf8ToUtf16(expression.GetString()), n,
                                   g_EquationWave);
  } catch (const ExprException& error) {
    // The wave already holds the points before the error and zeros after; the dialog stays open
    // showing the descriptions.
    SetDlgItemText(IDC_ERROR, tools::DescribeParserError(error).c_str());
    return;
  }
  // A value that is not a number (the logarithm of 0, an empty expression)
  // never reaches the waveform.
  if (!finite) {
    tools::ShowText(kMsgNotFinite);
    return;
  }
  shell::SendToMainWindow(WM_APPLY_EQUATION, 0, 0);
  EndDialog(IDOK);
}

void CExpDraw::OnAddToLibrary() {
  UpdateData(TRUE);
  CString trimmed = m_strEquation;
  trimmed.Trim(' ');
  if (trimmed.IsEmpty()) return;  // a blank line is no equation
  {
    CLog_Manager log;
    // The untrimmed text is appended under "Equations" and added to the open list, where the next
    // Draw can pick it.
    log.AppendLine("Equations", m_strEquation, 0);
  }
  SendDlgItemMessage(IDC_LIBRARY, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(m_strEquation.GetString()));
}

void CExpDraw::ReleaseWork() { m_parser.discardProgram(); }
