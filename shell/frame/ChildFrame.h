#pragma once
// CChildFrame: the frame of one waveform window. Its caption is the
// waveform's name, which its view sets and by which everything finds the
// waveform's record. On each activation it publishes the active waveform's
// drawing modes and cursor state to the main frame; when it closes it asks
// about an unsaved waveform and takes the waveform out of the collections.

#include "platform/window/WindowSide.h"

#include "platform/window/Frame.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
 public:
  CChildFrame() = default;
  ~CChildFrame() override;

  // The framework's child style without the document title in the
  // caption, with a sizing border.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The caption is the waveform's name, set by the view: the document's
  // title never replaces it.
  void OnUpdateFrameTitle(BOOL addToTitle) override {}
  void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated) override;

  // The save prompt of this window's own waveform when it is changed: Yes
  // saves, No gives the changes up, Cancel keeps them, and so does a save
  // that was not done. False when they are kept. g_nSaveAnswer tells how it
  // went: -1 nothing asked, 1 saved, 7 no, 2 kept.
  bool AskToSave();
  // The close: the save prompt, then, unless the changes are kept, the
  // waveform taken out and the window closed.
  void OnClose();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The caption, which names the waveform.
  CString Caption() const;
  // Takes this window's waveform (record, history, snapshot and name) out
  // of the collections.
  void RemoveWave(const CString& title);
};
