/*
 * Reads one stored waveform from a generator that the search found. OnInitDialog clears
 * g_StoredWaves, fills the device list and queries the first device; each device change queries
 * again. A query selects the generator, sends the list command over raw USB or VISA, and parses
 * the reply into g_StoredWaves, whose valid names fill the wave list; 16-bit VISA families also
 * get their user waveforms. OnRead checks the connection and name clashes, reads through a second
 * link object, appends the record and asks the main window to show it. The search's VISA sessions
 * are closed on success and on cancel.
 */
#include "instrument/dialogs/ReadWaveDlg.h"

#include "instrument/LinkServices.h"
#include "instrument/ReadWaveRecord.h"
#include "instrument/dialogs/DialogKeys.h"
#include "instrument/dialogs/DialogMessages.h"
#include "shell/base/MainWindow.h"
#include "instrument/StoredList.h"
#include "platform/visa/Visa.h"
#include "platform/window/DataExchange.h"
#include "shell/base/Translator.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveCollections.h"
#include "platform/window/Cursors.h"

#include <string>

namespace {

// Upper bounds for one read; a longer reply is cut at this size.
constexpr ViUInt32 kListReply = 4096;
constexpr ViUInt32 kUserListReply = 1024;

// One raw VISA read of at most `size` bytes, as text: the bytes read.
CString ReadText(ViUInt32 size) {
  std::string buffer(size, '\0');
  ViUInt32 got = 0;
  // got starts at 0, so a read that reports no count gives an empty string.
  viRead(g_VisaInstrument, reinterpret_cast<ViBuf>(buffer.data()), size, &got);
  // min keeps the length within the buffer even if the reported count exceeds size.
  return CString(buffer.data(), static_cast<int>(std::min(got, size)));
}

// A listed name read as the waveform it names: "user:abc" names abc.
CString WaveNameOf(const CString& listed) {
  // Only the first colon splits: "user:a:b" names "a:b", and a name without a colon is kept whole.
  const int colon = listed.Find(':');
  return colon < 0 ? listed : listed.Mid(colon + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CReadWaveDLG, CDialog)
ON_BN_CLICKED(IDC_READ, OnRead)
ON_BN_CLICKED(IDC_CANCEL_BUTTON, OnCancel)
ON_CBN_SELCHANGE(IDC_DEVICES, OnDeviceChange)
END_MESSAGE_MAP()

CReadWaveDLG::CReadWaveDLG(CWnd* parent) : CDialog(IDD, parent) {}

void CReadWaveDLG::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_WAVES, waveList);
  DDX_Control(dx, IDC_DEVICES, deviceList);
}

BOOL CReadWaveDLG::OnInitDialog() {
  CDialog::OnInitDialog();
  g_Translator.TranslateDialog(m_hWnd, IDD);
  // Emptied before the first query, so names from an earlier dialog are never listed.
  g_StoredWaves = {};
  FillDeviceList();
  QueryStoredList();
  return TRUE;
}

BOOL CReadWaveDLG::PreTranslateMessage(MSG* msg) {
  // Returning TRUE for Esc swallows the key before the dialog can act on it.
  return dialogs::IsEscapeKey(msg) || CDialog::PreTranslateMessage(msg);
}

// The cancel button and the close box: the sessions of the search go with it.
void CReadWaveDLG::OnCancel() {
  // Closes every VISA session left in the generator table by the search before ending.
  dialogs::CloseSearchSessions();
  EndDialog(IDCANCEL);
}

void CReadWaveDLG::FillDeviceList() { dialogs::FillGeneratorList(deviceList); }

std::optional<ChosenGenerator> CReadWaveDLG::ResolveDevice() const {
  return dialogs::ChosenGeneratorOf(deviceList);
}

void CReadWaveDLG::QueryStoredList() {
  const auto chosen = ResolveDevice();
  if (!chosen) return;
  CWaitCursor wait;
  CString reply;
  // The tag picks the transport; a tag that is neither raw USB nor VISA queries nothing.
  if (linkio::IsRawUsbTag(chosen->Tag())) {
    dialogs::SelectGenerator(link, *chosen);  // the list of this device, not of the last one loaded
    link.SendUsbCommand("CHDR SHORT");
    // Fixed pauses between commands, then a longer one before the reply is read.
    linkio::Pause(500);
    link.SendUsbCommand("STL? DEBUG");
    linkio::Pause(1000);
    link.ReadUsbFrame(reply);
  } else if (linkio::IsVisaTag(chosen->Tag())) {
    dialogs::SelectGenerator(link, *chosen);
    viPrintf(g_VisaInstrument, "%s",
             linkio::IsSixteenBitFamily(chosen->Tag()) ? "STL? buildin\n" : "STL? DEBUG\n");
    linkio::Pause(1000);
    reply = ReadText(kListReply);
  }
  // An empty reply skips the refill, so the previous device's entries stay in the list.
  if (!reply.IsEmpty()) FillStoredList(reply);
}

void CReadWaveDLG::FillStoredList(const CString& reply) {
  const auto chosen = ResolveDevice();
  waveList.ResetContent();
  // Names are cleared first, so rows the new reply does not fill keep no name from the last
  // device.
  for (StoredWaveEntry& row : g_StoredWaves) row.name = CString();
  linkio::ParseStoredPairs(linkio::WithoutListKeyword(reply), true);
  for (StoredWaveEntry& row : g_StoredWaves) {
    row.name.TrimRight("\r\n ");
    row.name.Trim(' ');
    // Only names that pass IsStoredWaveName are listed, in table order.
    if (linkio::IsStoredWaveName(row.name)) waveList.AddString(row.name);
  }
  if (chosen && linkio::IsVisaTag(chosen->Tag()) && linkio::IsSixteenBitFamily(chosen->Tag()))
    AddUserWaves();
  if (waveList.GetCount() > 0) waveList.SetCurSel(0);
}

// The 16-bit families keep user waveforms by name; they are listed as
// "user:" and the name (never in g_StoredWaves).
void CReadWaveDLG::AddUserWaves() {
  viPrintf(g_VisaInstrument, "%s", "STL? user\n");
  linkio::Pause(100);
  CString list = ReadText(kUserListReply);
  list.TrimRight('\n');
  list.TrimRight('\r');
  // The text before the first comma is a header and is skipped; with no comma, or one at the
  // start, nothing is added. Example: "X,a, b,,c" adds user:a, user:b and user:c, and the empty
  // token is dropped.
  if (list.Find(',') < 1) return;
  list = list.Mid(list.Find(',') + 1);
  for (;;) {
    const int comma = list.Find(',');
    CString token = comma < 0 ? list : list.Left(comma);
    token.Trim(' ');
    if (!token.IsEmpty()) waveList.AddString("user:" + token);
    if (comma < 0) return;
    list = list.Mid(comma + 1);
  }
}

void CReadWaveDLG::OnDeviceChange() { QueryStoredList(); }

void CReadWaveDLG::OnRead() {
  // The generator is selected first, so every later VISA call goes to its session.
  const auto chosen = ResolveDevice();
  if (chosen) dialogs::SelectGenerator(link, *chosen);
  const bool visa = chosen && !chosen->rawUsb;
  CString listed;
  if (const int at = waveList.GetCurSel(); at >= 0) waveList.GetLBText(at, listed);

  // Without a connection, the chosen VISA session is closed and the dialog stays open.
  if (!g_InstrumentConnected) {
    linkio::ShowMessageById(kMsgNotConnected);
    if (visa) viClose(g_VisaInstrument);
    return;
  }
  const CString name = WaveNameOf(listed);
  // A name already open blocks the read; "user:" entries are compared without their prefix.
  if (!listed.IsEmpty() && g_WaveNameList.Find(name) >= 0) {
    linkio::ShowMessageById(kMsgNameOpen, name);
    return;
  }
  // An empty selection or a missing device returns without a message.
  if (listed.IsEmpty() || !chosen) return;
  if (!linkio::IsVisaTag(chosen->Tag()) && !linkio::IsRawUsbTag(chosen->Tag())) {
    linkio::ShowMessageById(kMsgUnknownModel);
    return;
  }
  // The read goes through its own link object; the dialog's link only selects the generator.
  CInstrumentLink reader;
  bool read = false;
  {
    CWaitCursor wait;
    read = reader.ReadWaveFromGenerator(listed, chosen->Tag());
  }
  // A failed read leaves the dialog and the sessions open for another try.
  if (!read) return;  // it said why
  if (visa) viClose(g_VisaInstrument);
  CreateReadWave();
  g_bWaveOpen = true;
  dialogs::CloseSearchSessions();
  EndDialog(IDOK);
}

void CReadWaveDLG::CreateReadWave() {
  // The record is built from g_LastReadWave; the global point count follows its sample count, and
  // editing is switched off.
  CWaveData wave = linkio::RecordFromLastRead(g_LastReadWave);
  g_nPointCount = wave.samplecount;
  g_bEditEnable = false;
  g_WaveArray.Add(std::move(wave));
  // kWaveUpdateOpenAndReplot has the main window open a window for the appended record and replot
  // it.
  shell::SendToMainWindow(WM_WAVE_UPDATE, kWaveUpdateOpenAndReplot);
}
