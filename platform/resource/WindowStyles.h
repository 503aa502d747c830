/*
 * Lists the window, dialog and control styles once, as an X-macro of name and value pairs. This
 * header expands the list into an unnamed enum of DWORD constants, and StyleNames.cpp expands the
 * same list into its name table, so the names the reader accepts and the constants the code uses
 * have the same values. Several values are shared: BS_PUSHBUTTON, ES_LEFT, SS_LEFT and others are
 * 0, WS_GROUP equals WS_MINIMIZEBOX, and WS_TABSTOP equals WS_MAXIMIZEBOX. A style word therefore
 * cannot always tell which name produced it. IDC_STATIC, at the end, is a plain int enum with the
 * value -1.
 */
#pragma once
// The window styles and the static controls' id, by the names resource
// files write them; the window layer uses the same values.

#include "platform/win/WinTypes.h"

// Window styles; the resource loader resolves these names, so the list is
// written once as a table.
// clang-format off
#define PELMORAN_WINDOW_STYLES(X)    \
  X(WS_OVERLAPPED, 0x00000000)       \
  X(WS_POPUP, 0x80000000)            \
  X(WS_CHILD, 0x40000000)            \
  X(WS_MINIMIZE, 0x20000000)         \
  X(WS_VISIBLE, 0x10000000)          \
  X(WS_DISABLED, 0x08000000)         \
  X(WS_CLIPSIBLINGS, 0x04000000)     \
  X(WS_CLIPCHILDREN, 0x02000000)     \
  X(WS_MAXIMIZE, 0x01000000)         \
  X(WS_CAPTION, 0x00C00000)          \
  X(WS_BORDER, 0x00800000)           \
  X(WS_DLGFRAME, 0x00400000)         \
  X(WS_VSCROLL, 0x00200000)          \
  X(WS_HSCROLL, 0x00100000)          \
  X(WS_SYSMENU, 0x00080000)          \
  X(WS_THICKFRAME, 0x00040000)       \
  X(WS_GROUP, 0x00020000)            \
  X(WS_TABSTOP, 0x00010000)          \
  X(WS_MINIMIZEBOX, 0x00020000)      \
  X(WS_MAXIMIZEBOX, 0x00010000)      \
  X(WS_OVERLAPPEDWINDOW, 0x00CF0000) \
  X(DS_MODALFRAME, 0x0080)           \
  X(DS_SETFONT, 0x0040)              \
  X(DS_CONTROL, 0x0400)              \
  X(DS_CENTER, 0x0800)               \
  X(BS_PUSHBUTTON, 0x0000)           \
  X(BS_DEFPUSHBUTTON, 0x0001)        \
  X(BS_CHECKBOX, 0x0002)             \
  X(BS_AUTOCHECKBOX, 0x0003)         \
  X(BS_RADIOBUTTON, 0x0004)          \
  X(BS_3STATE, 0x0005)               \
  X(BS_AUTO3STATE, 0x0006)           \
  X(BS_GROUPBOX, 0x0007)             \
  X(BS_AUTORADIOBUTTON, 0x0009)      \
  X(BS_OWNERDRAW, 0x000B)            \
  X(BS_BITMAP, 0x0080)               \
  X(BS_TYPEMASK, 0x000F)             \
  X(ES_LEFT, 0x0000)                 \
  X(ES_CENTER, 0x0001)               \
  X(ES_RIGHT, 0x0002)                \
  X(ES_MULTILINE, 0x0004)            \
  X(ES_PASSWORD, 0x0020)             \
  X(ES_AUTOVSCROLL, 0x0040)          \
  X(ES_AUTOHSCROLL, 0x0080)          \
  X(ES_NOHIDESEL, 0x0100)            \
  X(ES_READONLY, 0x0800)             \
  X(ES_WANTRETURN, 0x1000)           \
  X(ES_NUMBER, 0x2000)               \
  X(CBS_SIMPLE, 0x0001)              \
  X(CBS_DROPDOWN, 0x0002)            \
  X(CBS_DROPDOWNLIST, 0x0003)        \
  X(CBS_AUTOHSCROLL, 0x0040)         \
  X(CBS_OEMCONVERT, 0x0080)          \
  X(CBS_SORT, 0x0100)                \
  X(CBS_DISABLENOSCROLL, 0x0800)     \
  X(SS_LEFT, 0x0000)                 \
  X(SS_CENTER, 0x0001)               \
  X(SS_RIGHT, 0x0002)                \
  X(SS_BLACKFRAME, 0x0007)           \
  X(SS_BITMAP, 0x000E)               \
  X(SS_ETCHEDHORZ, 0x0010)           \
  X(SS_CENTERIMAGE, 0x0200)          \
  X(SS_SUNKEN, 0x1000)               \
  X(SBS_HORZ, 0x0000)                \
  X(SBS_VERT, 0x0001)                \
  X(SBS_SIZEGRIP, 0x0010)            \
  X(LVS_ICON, 0x0000)                \
  X(LVS_REPORT, 0x0001)              \
  X(LVS_SMALLICON, 0x0002)           \
  X(LVS_LIST, 0x0003)                \
  X(LVS_TYPEMASK, 0x0003)            \
  X(LVS_SINGLESEL, 0x0004)           \
  X(LVS_SHOWSELALWAYS, 0x0008)       \
  X(LVS_EDITLABELS, 0x0200)          \
  X(LVS_NOCOLUMNHEADER, 0x4000)      \
  X(LVS_NOSORTHEADER, 0x8000)        \
  X(UDS_SETBUDDYINT, 0x0002)         \
  X(UDS_ALIGNRIGHT, 0x0004)          \
  X(UDS_AUTOBUDDY, 0x0010)           \
  X(UDS_ARROWKEYS, 0x0020)           \
  X(UDS_HORZ, 0x0040)                \
  X(TBS_HORZ, 0x0000)                \
  X(TBS_VERT, 0x0002)                \
  X(TBS_AUTOTICKS, 0x0001)           \
  X(SBARS_SIZEGRIP, 0x0100)
// clang-format on

enum : DWORD {
// Each X(name, value) becomes "name = value,". Some entries combine others: WS_OVERLAPPEDWINDOW
// 0x00CF0000 is CAPTION 0x00C00000 | SYSMENU 0x80000 | THICKFRAME 0x40000 | MINIMIZEBOX 0x20000 |
// MAXIMIZEBOX 0x10000, and WS_CAPTION is BORDER | DLGFRAME. BS_TYPEMASK covers the low four bits
// that hold the button types 0 to 0xB, and LVS_TYPEMASK covers the two view bits.
#define PELMORAN_ENUM_ENTRY(name, value) name = value,
  // The expansion ends with a trailing comma, which an enum allows.
  PELMORAN_WINDOW_STYLES(PELMORAN_ENUM_ENTRY)
#undef PELMORAN_ENUM_ENTRY
};

// The static controls' id (dialog results and box types: UiRequests.h).
enum : int { IDC_STATIC = -1 };
