// Planted for the test of scripts/check_bare_ids.py: the lines marked
// "bare" must be reported with their line numbers, the others never.
void Planted() {
  tools::ShowText(316);                          // bare, line 4
  Enable(1222, m_nOperator != kAbs);             // bare, line 5
  CheckRadioButton(kFirst, kLast, 0x4D2);        // bare, line 6
  ShowText(m_dAmplitude < low ? kMsgA : 329);    // bare, line 7
  SendDlgItemMessage(                            // bare on line 9
      1000, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Decimal(1234)));
  tools::ShowText(kMsgAmplitudeOutOfRange);      // named
  SetDlgItemText(IDC_VALUE, "1000");             // a number in a text
  Sleep(500);                                    // not an id call
  Show(IDC_PARAM1, false);                       // named
  // ShowText(316) in a comment
  /* GetDlgItem(1301) in a block comment */
  Enable(kOk, count > 99);                       // below 100: a count, not an id
  SendDlgItemMessage(IDC_LIST, CB_SETITEMHEIGHT, 0, 250);  // a height, not an id
}

// Command ids: the message maps, the menus' and toolbars' calls, the main
// frame's helpers, and WM_COMMAND sent.
BEGIN_MESSAGE_MAP(CPlanted, CMDIFrameWnd)
ON_COMMAND(32850, OnDrawFreehand)                                  // bare, line 23
ON_UPDATE_COMMAND_UI(32850, OnUpdateWaveform)                      // bare, line 24
ON_COMMAND_RANGE(32819, ID_LANGUAGE_ENGLISH, OnLanguage)           // bare, line 25
ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_CHINESE, 32820, OnUpdate)   // bare, line 26
ON_COMMAND(ID_DRAW_FREEHAND, OnDrawFreehand)                       // named
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)                     // no id given
END_MESSAGE_MAP()
void CPlanted::Commands() {
  CheckItem(32850, true);                                          // bare, line 31
  EnterLineMode(32851, 1);                                         // bare, line 32
  menu.CheckMenuItem(32851, MF_BYCOMMAND | MF_CHECKED);            // bare, line 33
  bar.SetButtonToolTip(32899, "Open");                             // bare, line 34
  frame->SendMessage(WM_COMMAND, 33001, 0);                        // bare, line 35
  frame->SendMessage(WM_SETTEXT, 0, 1000);                         // not WM_COMMAND
  CheckItem(ID_DRAW_FREEHAND, kChecked);                           // named
  menu.EnableMenuItem(120, MF_BYPOSITION | MF_GRAYED);             // a position
}

// The message boxes of the link and of the shell, from the program's own
// declarations, and one declared here.
void ShowPlantedMessage(int messageId, const CString& fill = CString());
void CPlanted::Messages() {
  linkio::ShowMessageById(612, CauseText(status));                 // bare, line 45
  shell::ShowShellMessage(302, m_hWnd);                            // bare, line 46
  ShowPlantedMessage(313);                                         // bare, line 47
  ShowPlantedMessage(kMsgNameOpen, Decimal(1234));                 // a number filled in
  linkio::ShowMessageById(kMsgSendFailed, Decimal(4096));          // a number filled in
  const auto refuse = [](int id) { Fail(id); };
  refuse(613);                                                     // bare, line 51
}
void ShowPlantedWarning(UINT id = 329);                            // bare, line 53

// Macros: one named for its id, one that hands its argument on to an id,
// and one that defines a name from a number.
#define PLANTED_ON_PICK(id, fn) ON_COMMAND(id, fn)
#define PLANTED_TELL(which) ShowText(which)
#define PLANTED_ID(id, name) inline constexpr int name = id;
PLANTED_ON_PICK(32852, OnPick)                                     // bare, line 60
PLANTED_ON_PICK(ID_DRAW_POINTS, OnPick)                            // named
PLANTED_TELL(316);                                                 // bare, line 62
PLANTED_ID(300, kPlantedMessage)                                   // a definition

// Tables: entries take ids through the macros the table is expanded with;
// a table that names the ids takes none.
// clang-format off
#define PLANTED_CONTEXT_MENU(X)                        \
  X(ID_CONTEXT_UNDO, OnCtxUndo, EditState, false)      \
  X(32883, OnCtxCursorLine, Never, true)                /* bare, line 70 */
#define PLANTED_COMMANDS(VIEW, FRAME, APP)             \
  FRAME(32840, Always, OnNewWave)                       /* bare, line 72 */ \
  VIEW(ID_EDIT_UNDO, Edit, WM_EDIT_OP, 200)             /* a wParam */
#define PLANTED_IDS(X) X(ID_PLANTED, 32999)             /* a definition */
// clang-format on
#define PLANTED_CONTEXT_ENTRY(id, handler, rule, separator) ON_COMMAND(id, handler)
#define PLANTED_ITEM(id, handler, rule, separator) {id, ItemRule::rule, separator},
#define PLANTED_ID_VALUE(name, id) inline constexpr UINT name = id;
PLANTED_CONTEXT_MENU(PLANTED_CONTEXT_ENTRY)
PLANTED_CONTEXT_MENU(PLANTED_ITEM)
PLANTED_COMMANDS(PELMORAN_VIEW_COMMAND, PELMORAN_FRAME_COMMAND, PELMORAN_APP_COMMAND)
PLANTED_IDS(PLANTED_ID_VALUE)

// Ids inside other calls, at any depth.
void CPlanted::Nested() {
  SendMessage(WM_COMMAND, MAKEWPARAM(32850, 0), 0);                // bare, line 86
  ::SendMessage(h, WM_COMMAND, MAKEWPARAM(Pick(kA, 32851), 0), 0); // bare, line 87
  SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), 0);   // not WM_COMMAND
  Report(Format(ShowText(318), 1000));                             // bare, line 89
  GetDlgItem(IDC_LIST)->MoveWindow(0, 0, 200, 120);                // sizes
}
