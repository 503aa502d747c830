// The grid's kinds and per-column and per-row data, and their setters.
#include "shell/base/ListCtrlCB.h"

#include "platform/window/DataExchange.h"
#include "shell/base/ListCtrlCells.h"

#include <algorithm>

// A linear search through a plain list of ints that Add keeps free of duplicates.
bool CIntSet::Contains(int value) const {
  return std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

// Adding a value already held does nothing, so each value is held at most once and the single
// erase in Remove takes it out entirely.
void CIntSet::Add(int value) {
  if (!Contains(value)) m_values.push_back(value);
}

void CIntSet::Remove(int value) {
  auto it = std::find(m_values.begin(), m_values.end(), value);
  if (it != m_values.end()) m_values.erase(it);
}

namespace {
// Sets or clears one value in a set; the setters built on this take any int, -1 included, without
// the range check that Refused makes.
void Mark(CIntSet& set, int value, bool flag) {
  if (flag)
    set.Add(value);
  else
    set.Remove(value);
}

// The process-wide editors; any grid's destructor ends them.
CListCtrlEditCell*& EditInstance() {
  static CListCtrlEditCell* edit = nullptr;
  return edit;
}
CListCtrlComboCell*& ComboInstance() {
  static CListCtrlComboCell* combo = nullptr;
  return combo;
}
}  // namespace

namespace shell {

// Made on first use and shared by every grid; once a grid's destructor has deleted it, the next
// call makes a new one.
CListCtrlEditCell* SharedEditCell() {
  if (!EditInstance()) EditInstance() = new CListCtrlEditCell;
  return EditInstance();
}

CListCtrlComboCell* SharedComboCell() {
  if (!ComboInstance()) ComboInstance() = new CListCtrlComboCell;
  return ComboInstance();
}

}  // namespace shell

// The edit style gets WS_CHILD added when the editor is made; the combo style is the whole window
// style, changed afterwards only by EnableComboHScroll and EnableComboVScroll.
CListCtrlCB::CListCtrlCB()
    : m_editStyle(ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL),
      m_comboStyle(WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL |
                   CBS_OEMCONVERT | CBS_DISABLENOSCROLL) {}

// std::exchange leaves both pointers null, so a later SharedEditCell or SharedComboCell makes
// fresh editors instead of handing out deleted ones.
CListCtrlCB::~CListCtrlCB() {
  delete std::exchange(EditInstance(), nullptr);
  delete std::exchange(ComboInstance(), nullptr);
}

// Indexes past the per-column or per-row data are refused with a plain box;
// so are negative ones other than -1 (every index).
bool CListCtrlCB::Refused(int index, int limit, const char* format) {
  // With a limit of 20, for example, the indexes 20 and -2 are refused, while 19, 0 and -1 pass.
  if (index >= limit || index < -1) {
    CString text;
    text.Format(format, limit);
    AfxMessageBox(text, MB_OK);
    return true;
  }
  return false;
}

void CListCtrlCB::SetColumnReadOnly(int column, bool flag) {
  Mark(m_readOnlyColumns, column, flag);
}

void CListCtrlCB::SetColumnValidChars(const CString& valid, int column) {
  if (Refused(column, kColumns, "column > %d !")) return;
  // An index of -1 gives every column the same valid characters.
  if (column == -1)
    std::fill(m_validChars.begin(), m_validChars.end(), valid);
  else
    m_validChars[static_cast<size_t>(column)] = valid;
}

void CListCtrlCB::SetColumnCombo(int column, bool flag) {
  Mark(m_comboColumns, column, flag);
  // Switching a column's combo on or off empties its item list, so items must be added after this
  // call.
  if (column >= 0 && column < kColumns) m_columnItems[static_cast<size_t>(column)].RemoveAll();
}

void CListCtrlCB::AddColumnComboItem(const CString& text, int column) {
  if (Refused(column, kColumns, "column > %d !")) return;
  if (column == -1) {
    for (auto& list : m_columnItems) list.AddTail(text);
  } else {
    m_columnItems[static_cast<size_t>(column)].AddTail(text);
  }
}

void CListCtrlCB::SetCellCombo(int row, int column, bool flag) {
  // The row and the column go into two separate sets, not as a pair.
  Mark(m_comboRows, row, flag);
  Mark(m_comboCellColumns, column, flag);
  if (row >= 0 && row < kRows) m_rowItems[static_cast<size_t>(row)].RemoveAll();
}

void CListCtrlCB::AddRowComboItem(const CString& text, int row) {
  // An index of -1 adds the item to every row's list.
  if (Refused(row, kRows, "row > %d !")) return;
  if (row == -1) {
    for (auto& list : m_rowItems) list.AddTail(text);
  } else {
    m_rowItems[static_cast<size_t>(row)].AddTail(text);
  }
}

void CListCtrlCB::SetCellReadOnly(int row, int column, bool flag) {
  Mark(m_readOnlyRows, row, flag);
  Mark(m_readOnlyCellColumns, column, flag);
}

void CListCtrlCB::SetColumnColor(int column, bool flag) { Mark(m_colorColumns, column, flag); }
void CListCtrlCB::SetColumnFont(int column, bool flag) { Mark(m_fontColumns, column, flag); }

void CListCtrlCB::SetCellNotify(int row, int column, bool flag) {
  Mark(m_notifyRows, row, flag);
  Mark(m_notifyColumns, column, flag);
}

void CListCtrlCB::SetRowFont(const CListCtrlFont& font, int row) {
  if (Refused(row, kRows, "column > %d !")) return;  // the refusal reads "column" here too
  if (row == -1)
    std::fill(m_rowFonts.begin(), m_rowFonts.end(), font);
  else
    m_rowFonts[static_cast<size_t>(row)] = font;
}

void CListCtrlCB::GetRowFont(CListCtrlFont& font, int row) {
  if (Refused(row, kRows, "column > %d !")) return;
  if (row == -1) {
    for (const auto& f : m_rowFonts) font = f;  // every row in turn: the last one stays
  } else {
    font = m_rowFonts[static_cast<size_t>(row)];
  }
}

void CListCtrlCB::EnableComboHScroll(bool enable) {
  // This reaches only a combo made after it: ShowComboCell passes the style only when the shared
  // combo has no window yet.
  m_comboStyle = enable ? (m_comboStyle | WS_HSCROLL) : (m_comboStyle & ~WS_HSCROLL);
}

void CListCtrlCB::EnableComboVScroll(bool enable) {
  m_comboStyle = enable ? (m_comboStyle | WS_VSCROLL) : (m_comboStyle & ~WS_VSCROLL);
}

int CListCtrlCB::GetColumnCount() const {
  // A list without a header has no columns.
  CHeaderCtrl* header = GetHeaderCtrl();
  return header ? header->GetItemCount() : 0;
}

void CListCtrlCB::DeleteAllColumns() {
  for (CIntSet* set :
       {&m_comboColumns, &m_comboRows, &m_comboCellColumns, &m_readOnlyColumns, &m_readOnlyRows,
        &m_readOnlyCellColumns, &m_colorColumns, &m_fontColumns, &m_notifyRows, &m_notifyColumns})
    set->RemoveAll();
  // Deleting from the last column down means no deletion moves the index of a column still to be
  // deleted.
  for (int column = GetColumnCount() - 1; column >= 0; --column) {
    SetColumnValidChars(CString(), column);
    DeleteColumn(column);
  }
  // Afterwards the data of every column and row is reset, not only that of the columns just
  // deleted.
  for (auto& valid : m_validChars) valid = "";
  for (auto& list : m_columnItems) list.RemoveAll();
  for (auto& list : m_rowItems) list.RemoveAll();
  for (auto& font : m_rowFonts) font.Reset();
}
