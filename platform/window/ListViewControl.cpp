/*
 * Emulates the platform's report-style list view and its header as Qt widgets reached through
 * window handles. MakeList builds a ListWidget, a QTreeView over its own QStandardItemModel. Its
 * delegate offers every cell to the parent window through NM_CUSTOMDRAW before any default
 * painting, and its scroll bars report their actions back to the handle as WM_VSCROLL or
 * WM_HSCROLL. On WM_CREATE, ListProc creates a "SysHeader32" window while AdoptedHeader points at
 * the list's OwnerHeader, so MakeHeader hands over that existing header instead of making a new
 * one. HeaderProc then answers header messages on it, and the listview functions work directly on
 * the model, the header and the selection model.
 */
#include "platform/window/DispatchGuard.h"
#include "platform/window/EventBridge.h"
#include "platform/window/Gdi.h"
#include "platform/window/ListView.h"
#include "platform/window/ScrollBars.h"
#include "platform/window/StandardControls.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <set>

namespace controls {
namespace {
// Non-null only for the span of the header's CreateWindowEx in ListProc; at any other time
// MakeHeader sees null and builds a plain QHeaderView.
QWidget*& AdoptedHeader() {
  static QWidget* header = nullptr;
  return header;
}

// Declared ahead because the delegate needs it before ListWidget is defined.
bool HasGridLines(HWND list);

// Each cell is first offered to the parent for its own drawing.
class CustomDrawDelegate : public QStyledItemDelegate {
 public:
  CustomDrawDelegate(HWND list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QWidget* widget = WidgetOf(list_);
    HWND parent = GetParent(list_);
    if (widget && parent) {
      auto* view = static_cast<QAbstractItemView*>(widget);
      // The viewport sits below the header inside the list. With a 24-pixel header the offset is
      // (0,24), so the translated painter puts list point (x,30) at viewport (x,6).
      QPoint offset = view->viewport()->mapTo(widget, QPoint(0, 0));
      painter->save();
      painter->translate(-offset);  // the DC speaks the list's client coordinates
      DeviceContext dc(painter);
      NMLVCUSTOMDRAW draw;
      draw.nmcd.hdr = NMHDR{list_, static_cast<UINT_PTR>(GetDlgCtrlID(list_)), NM_CUSTOMDRAW};
      draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
      draw.nmcd.hdc = &dc;
      // The cell rectangle is moved the other way, into list client coordinates: a cell at
      // viewport top 0 reports rc.top 24.
      draw.nmcd.rc = RectOf(option.rect.translated(offset));
      // The row is the item spec, and the value SetItemData stored under Qt::UserRole in column 0
      // is the item's lParam.
      draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index.row());
      draw.nmcd.lItemlParam =
          static_cast<LPARAM>(index.siblingAtColumn(0).data(Qt::UserRole).toLongLong());
      // NMLVCUSTOMDRAW carries the column as the subitem index.
      draw.iSubItem = index.column();
      LRESULT result = 0;
      DispatchGuard::RunGuarded([&] {
        result =
            SendMessage(parent, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
      });
      // The translation is undone first, so the default painting and the grid lines below use
      // viewport coordinates again.
      painter->restore();
      // A parent answering CDRF_SKIPDEFAULT keeps only its own drawing. Grid lines are still added
      // in either case.
      if (!(result & CDRF_SKIPDEFAULT)) {
        // A list without the focus shows its selection in the inactive
        // colours, as the platform's list does while an editor or another
        // control has the focus.
        QStyleOptionViewItem look = option;
        if (!widget->hasFocus()) look.state &= ~QStyle::State_Active;
        QStyledItemDelegate::paint(painter, look, index);
      }
    } else {
      // With no widget or no parent to ask, the cell gets the default painting only.
      QStyledItemDelegate::paint(painter, option, index);
    }
    // Drawn over the cell rather than by a style sheet: a style sheet takes
    // the list's colours and its selection highlight away.
    if (HasGridLines(list_)) {
      painter->save();
      painter->setPen(QColor(208, 208, 208));
      const QRect r = option.rect;
      // Each cell draws only its right and bottom edges; neighbouring cells complete the grid.
      painter->drawLine(r.topRight(), r.bottomRight());
      painter->drawLine(r.bottomLeft(), r.bottomRight());
      painter->restore();
    }
  }

 private:
  HWND list_;
};

// The list's header: sections marked owner-drawn are drawn by the header's parent.
class OwnerHeader : public QHeaderView {
 public:
  explicit OwnerHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  // Set by HeaderProc on WM_CREATE. While it is null, every section paints the default way.
  HWND window = nullptr;
  // Section indices marked by HDM_SETITEM with HDF_OWNERDRAW.
  std::set<int> ownerDrawn;

 protected:
  // An owner-drawn section is painted entirely by the header's parent. It gets a DRAWITEMSTRUCT
  // with ODT_HEADER and ODA_DRAWENTIRE whose DC draws through this painter in header coordinates.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (!window || !ownerDrawn.count(section))
      return QHeaderView::paintSection(painter, rect, section);
    DeviceContext dc(painter);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_HEADER;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    dis.itemID = static_cast<UINT>(section);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = window;
    dis.hDC = &dc;
    dis.rcItem = RectOf(rect);
    DispatchGuard::RunGuarded([&] {
      SendMessage(GetParent(window), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    });
  }
};

class ListWidget : public QTreeView {
 public:
  explicit ListWidget(QWidget* parent) : QTreeView(parent) {
    setHeader(new OwnerHeader(this));
    setModel(&model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sections keep the exact widths set by InsertColumn and SetColumnWidth; a stretching last
    // section would override them.
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // The platform's selection: white on the highlight colour while the list
    // has the focus, the window text on the button face while it has not
    // (the selection a list always shows).
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 120, 215));
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColorOf(GetSysColor(COLOR_BTNFACE)));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               QColorOf(GetSysColor(COLOR_WINDOWTEXT)));
    setPalette(p);
  }
  QStandardItemModel model;
  // LVS_EX_* flags as given to SetExtendedStyle; within this file only LVS_EX_GRIDLINES is read
  // from them.
  DWORD extended = 0;
  // The header's own handle, created in ListProc and returned by listview::Header.
  HWND headerWindow = nullptr;
};

// Every caller checks the result for null before using it.
ListWidget* List(HWND h) { return As<ListWidget>(h); }

bool HasGridLines(HWND h) {
  const ListWidget* list = List(h);
  // Read by the delegate on every paint, so SetExtendedStyle takes effect with the next viewport
  // update.
  return list && (list->extended & LVS_EX_GRIDLINES);
}

void ReportScroll(HWND h, bool vertical, int action) {
  DispatchGuard::RunGuarded([&] {
    // The slider action is translated into the platform's scroll code and sent to the list's own
    // handle, with no position.
    SendMessage(h, vertical ? WM_VSCROLL : WM_HSCROLL, scroll_detail::ScrollCodeOf(action), 0);
  });
}

QWidget* MakeList(HWND h, QWidget* parent) {
  auto* list = new ListWidget(parent);
  // The delegate is given the handle, not the widget, so it can find the parent window and control
  // id when it paints.
  list->setItemDelegate(new CustomDrawDelegate(h, list));
  EventBridge::AttachPart(h, list->viewport());
  QObject::connect(list->verticalScrollBar(), &QAbstractSlider::actionTriggered,
                   [h](int action) { ReportScroll(h, true, action); });
  QObject::connect(list->horizontalScrollBar(), &QAbstractSlider::actionTriggered,
                   [h](int action) { ReportScroll(h, false, action); });
  return list;
}

// Everything except WM_CREATE goes straight to the default procedure.
LRESULT ListProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_CREATE) {
    // The header is a window of its own, so the creation hook sees it too.
    if (ListWidget* list = List(h)) {
      AdoptedHeader() = list->header();
      // The zero-sized child is created while AdoptedHeader is set, so MakeHeader adopts the
      // list's OwnerHeader and the header's own messages reach HeaderProc. Clearing it afterwards
      // keeps later headers separate.
      list->headerWindow = CreateWindowEx(0, "SysHeader32", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                          h, nullptr, nullptr, nullptr);
      AdoptedHeader() = nullptr;
      // The header stays created and owned even when hidden, so Header() still returns a handle.
      if (GetWindowLongPtr(h, GWL_STYLE) & LVS_NOCOLUMNHEADER) list->setHeaderHidden(true);
    }
  }
  return DefWindowProc(h, msg, w, l);
}

QWidget* MakeHeader(HWND, QWidget* parent) {
  QWidget* adopted = AdoptedHeader();
  return adopted ? adopted : new QHeaderView(Qt::Horizontal, parent);
}

LRESULT HeaderProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  // This is null for a header that was not adopted from a list, and each case below checks for
  // that.
  auto* header = As<OwnerHeader>(h);
  // HDM_SETITEM and HDM_GETITEM take the item index in wParam; other messages do not use it.
  const int index = static_cast<int>(w);
  switch (msg) {
    case WM_CREATE:
      if (header) header->window = h;
      break;
    // The caption is accepted but not shown.
    case WM_SETTEXT: return TRUE;  // the header keeps its item texts only
    case HDM_GETITEMCOUNT: return header ? header->count() : -1;
    case HDM_SETITEM: {
      auto* item = reinterpret_cast<const HDITEM*>(l);
      if (!header || !item || index < 0 || index >= header->count()) return FALSE;
      if (item->mask & HDI_FORMAT) {
        if (item->fmt & HDF_OWNERDRAW)
          header->ownerDrawn.insert(index);
        else
          header->ownerDrawn.erase(index);
      }
      // The caption goes into the model's horizontal header data as UTF-8, the same data
      // InsertColumn set.
      if ((item->mask & HDI_TEXT) && item->pszText && header->model())
        header->model()->setHeaderData(index, Qt::Horizontal, QString::fromUtf8(item->pszText));
      header->viewport()->update();
      return TRUE;
    }
    case HDM_GETITEM: {
      auto* item = reinterpret_cast<HDITEM*>(l);
      if (!header || !item || index < 0 || index >= header->count()) return FALSE;
      if (item->mask & HDI_FORMAT)
        item->fmt = HDF_STRING | (header->ownerDrawn.count(index) ? HDF_OWNERDRAW : 0);
      if ((item->mask & HDI_TEXT) && item->pszText && header->model())
        CopyText(header->model()->headerData(index, Qt::Horizontal).toString(),
                 static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
      return TRUE;
    }
    default: break;
  }
  return DefWindowProc(h, msg, w, l);
}

QModelIndex Index(ListWidget* list, int row, int column) { return list->model.index(row, column); }

// Viewport rectangles in the list's own client coordinates.
RECT ClientRect(ListWidget* list, QRect r) {
  // Only the top-left corner is mapped, because the mapping is a pure translation and the size
  // stays the same.
  return RectOf(QRect(list->viewport()->mapTo(list, r.topLeft()), r.size()));
}
}  // namespace

void RegisterListView() {
  // CS_DBLCLKS lets the list receive double-click messages.
  Register("SysListView32", ListProc, MakeList, CS_DBLCLKS);
  Register("SysHeader32", HeaderProc, MakeHeader);
}
}  // namespace controls

namespace listview {
using controls::List;

int InsertColumn(HWND h, int column, const QString& text, int format, int width) {
  auto* list = List(h);
  if (!list || column < 0) return -1;
  // Out-of-range positions append: with 3 columns, inserting at 10 inserts at 3 and returns 3.
  column = std::min(column, list->model.columnCount());
  list->model.insertColumn(column);
  auto* item = new QStandardItem(text);
  item->setTextAlignment(format == LVCFMT_RIGHT    ? Qt::AlignRight
                         : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                   : Qt::AlignLeft);
  list->model.setHorizontalHeaderItem(column, item);
  // The header gets its width only after the model has the new column.
  list->header()->resizeSection(column, width);
  return column;
}

bool DeleteColumn(HWND h, int column) {
  auto* list = List(h);
  return list && column >= 0 && column < list->model.columnCount() &&
         list->model.removeColumn(column);
}

int ColumnCount(HWND h) {
  auto* list = List(h);
  return list ? list->model.columnCount() : 0;
}

int ColumnWidth(HWND h, int column) {
  auto* list = List(h);
  return list && column >= 0 && column < list->model.columnCount()
             ? list->header()->sectionSize(column)
             : 0;
}

bool SetColumnWidth(HWND h, int column, int width) {
  auto* list = List(h);
  if (!list || column < 0 || column >= list->model.columnCount()) return false;
  list->header()->resizeSection(column, width);
  return true;
}

int InsertItem(HWND h, int row, const QString& text) {
  auto* list = List(h);
  if (!list || row < 0) return -1;
  // Row positions are clamped the same way, so a large row appends at the end.
  row = std::min(row, list->model.rowCount());
  QList<QStandardItem*> cells;
  // A row always has at least one cell, so items can be inserted before any column exists.
  for (int c = 0; c < std::max(1, list->model.columnCount()); ++c)
    cells << new QStandardItem(c == 0 ? text : QString());
  for (auto* cell : cells) cell->setEditable(false);
  list->model.insertRow(row, cells);
  return row;
}

bool DeleteItem(HWND h, int row) {
  auto* list = List(h);
  return list && row >= 0 && row < list->model.rowCount() && list->model.removeRow(row);
}

bool DeleteAllItems(HWND h) {
  auto* list = List(h);
  if (!list) return false;
  // removeRows with a count of 0 on an empty list is harmless and still returns true.
  list->model.removeRows(0, list->model.rowCount());
  return true;
}

int ItemCount(HWND h) {
  auto* list = List(h);
  return list ? list->model.rowCount() : 0;
}

bool SetItemText(HWND h, int row, int column, const QString& text) {
  auto* list = List(h);
  if (!list || row < 0 || row >= list->model.rowCount() || column < 0 ||
      column >= list->model.columnCount())
    return false;
  list->model.setData(controls::Index(list, row, column), text);
  return true;
}

QString ItemText(HWND h, int row, int column) {
  auto* list = List(h);
  if (!list) return {};
  // Out-of-range positions give an invalid index, so the result is an empty string rather than an
  // error.
  return list->model.data(controls::Index(list, row, column)).toString();
}

bool SetItemData(HWND h, int row, LONG_PTR data) {
  auto* list = List(h);
  if (!list || row < 0 || row >= list->model.rowCount()) return false;
  list->model.setData(controls::Index(list, row, 0),
                      QVariant::fromValue(static_cast<qlonglong>(data)), Qt::UserRole);
  return true;
}

LONG_PTR ItemData(HWND h, int row) {
  auto* list = List(h);
  // Unset or out-of-range rows give 0, because an invalid QVariant converts to 0.
  return list ? static_cast<LONG_PTR>(
                    list->model.data(controls::Index(list, row, 0), Qt::UserRole).toLongLong())
              : 0;
}

UINT ItemState(HWND h, int row, UINT mask) {
  auto* list = List(h);
  if (!list || row < 0 || row >= list->model.rowCount()) return 0;
  UINT state = 0;
  // Focus means the current index's row, whatever its column.
  if (list->currentIndex().isValid() && list->currentIndex().row() == row) state |= LVIS_FOCUSED;
  if (list->selectionModel()->isRowSelected(row, QModelIndex())) state |= LVIS_SELECTED;
  return state & mask;
}

bool SetItemState(HWND h, int row, UINT state, UINT mask) {
  auto* list = List(h);
  if (!list) return false;
  auto* selection = list->selectionModel();
  auto apply = [&](int r) {
    QModelIndex index = controls::Index(list, r, 0);
    if (mask & LVIS_SELECTED)
      selection->select(index, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select
                                                        : QItemSelectionModel::Deselect) |
                                   QItemSelectionModel::Rows);
    // A focus bit in the mask can only set the current row. Clearing focus leaves it where it is.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
      selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  };
  // Row -1 applies the change to every row, as with the platform's "all items".
  if (row == -1) {
    for (int r = 0; r < list->model.rowCount(); ++r) apply(r);
    return true;
  }
  if (row < 0 || row >= list->model.rowCount()) return false;
  apply(row);
  return true;
}

int NextItem(HWND h, int start, UINT flags) {
  // A start of -1 begins the search at row 0. Any flags other than LVNI_ALL or LVNI_FOCUSED test
  // for selection.
  for (int r = start + 1; r < ItemCount(h); ++r) {
    if (flags == LVNI_ALL) return r;
    if (ItemState(h, r, flags == LVNI_FOCUSED ? LVIS_FOCUSED : LVIS_SELECTED)) return r;
  }
  return -1;
}

DWORD ExtendedStyle(HWND h) {
  auto* list = List(h);
  return list ? list->extended : 0;
}

void SetExtendedStyle(HWND h, DWORD style) {
  auto* list = List(h);
  if (!list) return;
  list->extended = style;
  list->viewport()->update();
}

void SetColors(HWND h, COLORREF background, COLORREF text, COLORREF textBackground) {
  auto* list = List(h);
  if (!list) return;
  QPalette p = list->palette();
  p.setColor(QPalette::Base, QColorOf(background));
  p.setColor(QPalette::Text, QColorOf(text));
  p.setColor(QPalette::AlternateBase, QColorOf(textBackground));
  list->setPalette(p);
}

int HitTest(HWND h, POINT point) {
  auto* list = List(h);
  if (!list) return -1;
  // The point is taken in list client coordinates, so it is moved below the header first. Points
  // over the header return -1.
  QPoint inViewport = list->viewport()->mapFrom(list, QPoint(point.x, point.y));
  if (!list->viewport()->rect().contains(inViewport)) return -1;
  QModelIndex index = list->indexAt(inViewport);
  if (index.isValid()) return index.row();
  // Right of the last column the platform still finds the row.
  QModelIndex first = list->indexAt(QPoint(0, inViewport.y()));
  return first.isValid() ? first.row() : -1;
}

bool ItemRect(HWND h, int row, RECT* rect) {
  auto* list = List(h);
  if (!list || !rect || row < 0 || row >= list->model.rowCount()) return false;
  QRect r = list->visualRect(controls::Index(list, row, 0));
  // The row spans every column from the scrolled origin. Scrolled 40 pixels right, it starts at
  // -40, and its width is the header's total length.
  int left = -list->horizontalScrollBar()->value();
  int width = list->header()->length();
  *rect = controls::ClientRect(list, QRect(left, r.top(), width, r.height()));
  return true;
}

bool SubItemRect(HWND h, int row, int column, RECT* rect) {
  auto* list = List(h);
  if (!list || !rect || row < 0 || row >= list->model.rowCount() || column < 0 ||
      column >= list->model.columnCount())
    return false;
  QRect r = list->visualRect(controls::Index(list, row, column));
  // visualRect is empty for rows out of view. The rectangle is then rebuilt from the column's
  // section position and the row's first cell.
  if (r.isEmpty()) {  // a row scrolled out of view still has its place
    QRect first = list->visualRect(controls::Index(list, row, 0));
    r = QRect(list->header()->sectionViewportPosition(column), first.top(),
              list->header()->sectionSize(column), first.height());
  }
  *rect = controls::ClientRect(list, r);
  return true;
}

// The partial-visibility flag is ignored; scrolling is the same either way.
bool EnsureVisible(HWND h, int row, bool) {
  auto* list = List(h);
  if (!list || row < 0 || row >= list->model.rowCount()) return false;
  list->scrollTo(controls::Index(list, row, 0), QAbstractItemView::EnsureVisible);
  return true;
}

int TopIndex(HWND h) {
  auto* list = List(h);
  if (!list) return 0;
  // Probes just inside the viewport's corner. An empty list gives 0 rather than -1.
  QModelIndex top = list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CountPerPage(HWND h) {
  auto* list = List(h);
  if (!list) return 0;
  int rowHeight =
      list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
  return list->viewport()->height() / rowHeight;
}

HWND Header(HWND h) {
  auto* list = List(h);
  return list ? list->headerWindow : nullptr;
}
}  // namespace listview
