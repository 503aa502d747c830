#pragma once
// The one table of the menu and toolbar commands: who handles each, what it
// does, and when it is enabled. The main frame's message map and its update
// handlers are made from it, and so is the application's map for the
// commands the application handles. Rules: Always; Waveform (while a
// waveform window is open, g_bWaveOpen); Edit (while one is open and shows
// its two cursors, g_bEditEnable as well); Panel (always, checked while
// the standard-shape panel shows); CoordinateBar (always, checked while the
// coordinate bar shows).
//
// VIEW(id, rule, message, wParam): the frame sends the message to the
//   active waveform view (nothing when there is none).
// FRAME(id, rule, handler): a CMainFrame member.
// APP(id, rule, handler): a CPelmoranApp member; the frame keeps the rule.

#include "shell/base/ResourceIds.h"

// clang-format off
#define PELMORAN_FRAME_COMMANDS(VIEW, FRAME, APP)                                   \
  FRAME(ID_FILE_NEW_WAVE, Always, OnNewWave)                                        \
  APP(ID_FILE_NEW, Always, OnNewWaveform)                             /* no item */ \
  APP(ID_FILE_OPEN_WAVE, Always, OnFileOpen)                                        \
  APP(ID_FILE_SAVE_WAVE, Waveform, OnFileSave)                                      \
  APP(ID_FILE_SAVE_WAVE_AS, Waveform, OnFileSaveAs)                                 \
  APP(ID_FILE_PREVIEW_WAVE, Waveform, OnFilePrintPreview)                           \
  APP(ID_FILE_PRINT_WAVE, Waveform, OnFilePrint)                                    \
  FRAME(ID_FILE_EXIT, Always, OnExit)                                               \
  VIEW(ID_EDIT_UNDO, Edit, WM_EDIT_OP, 0)                                           \
  VIEW(ID_EDIT_REDO, Edit, WM_EDIT_OP, 1)                                           \
  VIEW(ID_EDIT_CUT, Edit, WM_EDIT_OP, 2)                                            \
  VIEW(ID_EDIT_COPY, Edit, WM_EDIT_OP, 5)                                           \
  VIEW(ID_EDIT_PASTE, Edit, WM_EDIT_OP, 4)                                          \
  VIEW(ID_EDIT_DELETE, Edit, WM_EDIT_OP, 3)                                         \
  VIEW(ID_EDIT_SELECT_ALL, Edit, WM_EDIT_OP, 6)                                     \
  VIEW(ID_EDIT_FLIP_HORIZONTAL, Edit, WM_EDIT_OP, 7)                                \
  VIEW(ID_EDIT_FLIP_VERTICAL, Edit, WM_EDIT_OP, 8)                                  \
  FRAME(ID_VIEW_CURSOR_LINES, Waveform, OnCursorLine)                               \
  VIEW(ID_VIEW_GRID, Waveform, WM_VIEW_OPTION, 1)                                   \
  VIEW(ID_VIEW_POINTS, Waveform, WM_VIEW_OPTION, 2)                                 \
  VIEW(ID_VIEW_CURSOR_TRACE, Waveform, WM_VIEW_OPTION, 3)                           \
  VIEW(ID_VIEW_ZOOM_HORIZONTAL, Waveform, WM_ZOOM, 0)                               \
  VIEW(ID_VIEW_ZOOM_VERTICAL, Waveform, WM_ZOOM, 1)                                 \
  VIEW(ID_VIEW_ZOOM_REGION, Waveform, WM_ZOOM, 2)                                   \
  VIEW(ID_VIEW_WHOLE_WAVE, Waveform, WM_ZOOM, 3)                                    \
  FRAME(ID_VIEW_UNDO_ZOOM, Waveform, OnUndoZoom)                                    \
  FRAME(ID_VIEW_SHAPE_PANEL, Panel, OnToggleShapePanel)                             \
  FRAME(ID_VIEW_COORDINATE_BAR, CoordinateBar, OnToggleCoordinateBar)               \
  FRAME(ID_DRAW_FREEHAND, Waveform, OnDrawFreehand)                                 \
  FRAME(ID_DRAW_HORIZONTAL_LINE, Waveform, OnDrawHorizontalLine)                    \
  FRAME(ID_DRAW_VERTICAL_LINE, Waveform, OnDrawVerticalLine)                        \
  FRAME(ID_DRAW_TWO_POINT_LINE, Waveform, OnDrawTwoPointLine)                       \
  FRAME(ID_DRAW_POINTS, Waveform, OnPointList)                                      \
  FRAME(ID_DRAW_EQUATION, Waveform, OnEquation)                                     \
  FRAME(ID_DRAW_STANDARD_WAVE, Waveform, OnStandardWave)                            \
  VIEW(ID_DRAW_UNDO_LAST, Waveform, WM_UNDO_LAST_DRAW, 0)                           \
  FRAME(ID_MATH_CONSTANT, Waveform, OnMathValue)                                    \
  FRAME(ID_MATH_TWO_WAVES, Waveform, OnMathWave)                                    \
  FRAME(ID_MATH_WINDOW, Waveform, OnMathWindow)                                     \
  FRAME(ID_MATH_FILTER, Waveform, OnMathFilter)                                     \
  VIEW(ID_MATH_SMOOTH, Waveform, WM_SMOOTH, 0)                                      \
  FRAME(ID_PROPERTIES_VALUES, Waveform, OnTableView)                                \
  FRAME(ID_COMM_SEND_WAVE, Waveform, OnSendWave)                                    \
  FRAME(ID_COMM_READ_WAVE, Always, OnReadWave)                                      \
  FRAME(ID_COMM_IMPORT_WAVE, Always, OnImportWave)                                  \
  FRAME(ID_LANGUAGE_CHINESE, Always, OnLanguageChinese)                             \
  FRAME(ID_LANGUAGE_ENGLISH, Always, OnLanguageEnglish)                             \
  FRAME(ID_LANGUAGE_CHINESE_OLD, Always, OnLanguageChinese)           /* no item */ \
  FRAME(ID_LANGUAGE_ENGLISH_OLD, Always, OnLanguageEnglish)           /* no item */ \
  FRAME(ID_HELP_CONTENTS, Always, OnHelp)                                           \
  APP(ID_HELP_ABOUT, Always, OnAppAbout)
// clang-format on
