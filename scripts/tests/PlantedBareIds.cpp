// Planted for the test of scripts/check_bare_ids.py: the lines marked
// "bare" must be reported with their line numbers, the others never.
void Planted() {
  tools::ShowText(316);                          // bare, line 4
  Enable(1222, m_nOperator != kAbs);             // bare, line 5
  CheckRadioButton(kFirst, kLast, 0x4D2);        // bare, line 6
  ShowText(m_dAmplitude < low ? kMsgA : 329);    // bare, line 7
  SendDlgItemMessage(kList, CB_ADDSTRING, 0,     // bare on line 9
                     reinterpret_cast<LPARAM>(Decimal(1234)), 1000);
  tools::ShowText(kMsgAmplitudeOutOfRange);      // named
  SetDlgItemText(IDC_VALUE, "1000");             // a number in a text
  Sleep(500);                                    // not an id call
  Show(IDC_PARAM1, false);                       // named
  // ShowText(316) in a comment
  /* GetDlgItem(1301) in a block comment */
  Enable(kOk, count > 99);                       // below 100: a count, not an id
}

// Command ids: the message maps, the menus' and toolbars' calls, the main
// frame's helpers and command table, and WM_COMMAND sent.
BEGIN_MESSAGE_MAP(CPlanted, CMDIFrameWnd)
ON_COMMAND(32850, OnDrawFreehand)                                  // bare, line 22
ON_UPDATE_COMMAND_UI(32850, OnUpdateWaveform)                      // bare, line 23
ON_COMMAND_RANGE(32819, ID_LANGUAGE_ENGLISH, OnLanguage)           // bare, line 24
ON_UPDATE_COMMAND_UI_RANGE(ID_LANGUAGE_CHINESE, 32820, OnUpdate)   // bare, line 25
ON_COMMAND(ID_DRAW_FREEHAND, OnDrawFreehand)                       // named
END_MESSAGE_MAP()
void CPlanted::Commands() {
  CheckItem(32850, true);                                          // bare, line 29
  EnterLineMode(32851, 1);                                         // bare, line 30
  menu.CheckMenuItem(32851, MF_BYCOMMAND | MF_CHECKED);            // bare, line 31
  bar.SetButtonToolTip(32899, "Open");                             // bare, line 32
  frame->SendMessage(WM_COMMAND, 33001, 0);                        // bare, line 33
  frame->SendMessage(WM_SETTEXT, 0, 1000);                         // not WM_COMMAND
  CheckItem(ID_DRAW_FREEHAND, kChecked);                           // named
}
#define PLANTED_COMMANDS(VIEW, FRAME, APP) \
  FRAME(32840, Always, OnNewWave)                                  // bare, line 38
