#pragma once
// CBaseDLG (dialog bar 131): the coordinate bar along the bottom of the main
// frame. It shows the active waveform's two cursors (time and value), the
// cross-hair's position and value, and whether an instrument is connected;
// Enter in a cursor's time edit moves that cursor; its buttons start a read
// from or a send to a generator (and, by a zero-size button, the step test).
// The main frame offers it every command first.
//
// Times are shown in the unit the view shows (the period divided by 1000
// when it is 1000 or more); the read-outs use the active waveform's own
// time axis, and Enter stores the cursor's display position.

#include "platform/window/WindowSide.h"

#include "controls/CSgNumEdit.h"
#include "platform/window/ControlBar.h"
#include "platform/window/Controls.h"
#include "shell/base/ResourceIds.h"
#include "waveform/WaveData.h"

#include <initializer_list>

class CBaseDLG : public CDialogBar, public shell::templates::CBaseDLG {
  DECLARE_DYNAMIC(CBaseDLG)
 public:
  CBaseDLG();
  ~CBaseDLG() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

  // Every child's text from the translator, where it has one.
  void TranslateControls();
  // cursor 0 or 1 at a display position (truncated), its value, and the
  // active waveform's period.
  void ShowCursorReadout(int cursor, int sampleIndex, double value, double timeSpan);
  // The active waveform's selection cursors as its window shows them: each
  // one's time and the value the graph reads at it; with its cursors hidden
  // the four cursor fields read 0, so no other window's cursors stay.
  void ShowWaveCursors(const CWaveData& wave);
  // Every read-out 0: no waveform is left to show.
  void ClearReadouts();
  // The cross-hair's time, never beyond the waveform's span, and its value.
  void ShowTrackReadout(double position, double value, int timeUnit, double timeSpan);
  // 1 shows bitmap 202 (connected), anything else 201.
  void ShowLinkState(int connected);

  // Which time edit Enter acts on (the one last pressed with the mouse).
  bool LeftEditActive() const { return m_bLeftActive != 0; }

  // Commands and their states.
  void OnReadButton();
  void OnSendButton();
  void OnStepTestButton();
  void OnNothing() {}
  void OnUpdateAlwaysEnabled(CCmdUI* ui);
  void OnUpdateSendButton(CCmdUI* ui);

  // The numeric edits' events.
  void OnLeftEditMouseDown();
  void OnRightEditMouseDown();
  void OnLeftEditValueChanged();
  void OnRightEditValueChanged();

  LRESULT OnInitBar(WPARAM, LPARAM);
  void OnDestroy();

  SG::CSgNumEdit m_LeftTime{2};
  SG::CSgNumEdit m_RightTime{2};
  SG::CSgNumEdit m_CursorX{2};
  SG::CSgNumEdit m_CursorY{2};
  SG::CSgNumEdit m_LeftValue{2};
  SG::CSgNumEdit m_RightValue{2};
  CStatic m_LinkPicture;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Enter: the active time edit's cursor goes to the time typed, within
  // the other cursor and the waveform.
  void MoveCursorToTypedTime();
  void ConnectEditEvents();
  // The display positions the active waveform's period covers on its axis
  // (g_dTimeLength; its display length until its view says).
  double ActiveTimeLength() const;
  // The time the active waveform lasts as its view shows it now
  // (waveform::WaveTimeSpan), read at each use: an edit that changes its
  // length moves the end a typed time is clipped to. 0 without a waveform.
  double ActiveTimeSpan() const;

  // Shows read-outs with the time edits' clamps held off: the view's own
  // cursors are within their waveform, and clamping the first time shown
  // against the other edit's time of an earlier window would move it.
  template <class Show>
  void ShowUnclamped(Show show);
  void ShowZeros(std::initializer_list<SG::CSgNumEdit*> fields);

  bool m_bShowingReadouts = false;
  BYTE m_bLeftActive = 0;
  BYTE m_bRightActive = 0;
  DWORD m_leftCookie = 0;
  DWORD m_rightCookie = 0;
  HBITMAP m_linkBitmap = nullptr;
};
