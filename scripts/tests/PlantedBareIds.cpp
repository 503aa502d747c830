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
