/*
 * Lets the user pick a generator, a storage slot, a channel and an open waveform, then checks the
 * waveform against the generator's family row and writes it. Opening the dialog and each device
 * change resolve the chosen generator to a family. They read its stored-waveform list when the
 * family asks for it, then rebuild the slot list and channel buttons from that row. Send runs the
 * checks in a fixed order and stops at the first refusal with its message. The dialog closes only
 * after a successful write. g_SelectedSlot carries the slot choice across openings.
 */
#include "instrument/dialogs/WaveSendDlg.h"

#include "instrument/LinkServices.h"
#include "instrument/dialogs/DialogKeys.h"
#include "instrument/dialogs/DialogMessages.h"
#include "instrument/dialogs/MainWindow.h"
#include "instrument/dialogs/SendChecks.h"
#include "instrument/StoredList.h"
#include "instrument/dialogs/TableViewSeam.h"
#include "platform/services/Services.h"
#include "platform/services/Texts.h"
#include "platform/visa/Visa.h"
#include "platform/window/DataExchange.h"
#include "shell/base/Translator.h"
#include "shell/base/MainWindow.h"
#include "shell/base/PrivateMessages.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveCollections.h"
#include "platform/window/Cursors.h"

#include <algorithm>

// A slot list index, -1 when nothing was selected, reset to 0 on each device change.
LONG g_SelectedSlot = 0;

namespace {

// The most bytes one read of the stored-list reply, and of the "PROD?" reply, takes.
constexpr std::size_t kListReply = 2048;
constexpr ViUInt32 kBandwidthReply = 128;

// A name the instrument cannot show: any byte outside ASCII (narrow text is
// UTF-8 here, so every character of another script).
bool HasWideCharacter(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i)
    if (static_cast<unsigned char>(name[i]) >= 0x80) return true;
  return false;
}

// One formatted VISA read into a buffer of `size` bytes, as text.
CString ScanText(ViUInt32 size) {
  std::string buffer(size, '\0');
  ViUInt32 got = size;
  // A failed read gives empty text; otherwise the text ends at the buffer's first zero byte.
  if (viScanf(g_VisaInstrument, "%#t", &got, buffer.data()) < 0) return CString();
  return CString(buffer.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CWave_sendDLG, CDialog)
ON_BN_CLICKED(IDC_SEND, OnSend)
ON_BN_CLICKED(IDC_CANCEL_BUTTON, OnCancel)
ON_CBN_SELCHANGE(IDC_DEVICES, OnDeviceChange)
ON_CBN_SELCHANGE(IDC_SLOTS, OnSlotChange)
ON_CBN_SELCHANGE(IDC_WAVES, OnWaveChange)
ON_BN_CLICKED(IDC_CH1, OnChannelClick)
ON_BN_CLICKED(IDC_CH2, OnChannelClick)
END_MESSAGE_MAP()

CWave_sendDLG::CWave_sendDLG(CWnd* parent) : CDialog(IDD, parent) {}

void CWave_sendDLG::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, IDC_WAVES, waveList);
  DDX_Control(dx, IDC_SLOTS, slotList);
  DDX_Control(dx, IDC_DEVICES, deviceList);
  // DDX_Radio gives channel 0 for CH1 and 1 for CH2, the indexes CheckPeak expects.
  DDX_Radio(dx, IDC_CH1, channel);
}

BOOL CWave_sendDLG::OnInitDialog() {
  CDialog::OnInitDialog();
  g_Translator.TranslateDialog(m_hWnd, IDD);
  // The stored list starts empty on each opening, so the name check in Send sees no rows from an
  // earlier dialog.
  g_StoredWaves = {};
  FillDeviceList();
  const Device device = ResolveDevice();
  // The list is read before the slots are filled; FillSlotList then reselects the remembered slot
  // among the new entries.
  if (device.family && device.family->readsList) ReadStoredWaveList();
  FillSlotList(device.family);
  ShowChannels(device.family);
  FillWaveList();
  return TRUE;
}

BOOL CWave_sendDLG::PreTranslateMessage(MSG* msg) {
  // TRUE from IsEscapeKey marks the message handled, so it never reaches the dialog's own
  // processing.
  return dialogs::IsEscapeKey(msg) || CDialog::PreTranslateMessage(msg);
}

// The cancel button and the close box: the sessions the search opened are
// not needed any more (the next transfer searches again).
void CWave_sendDLG::OnCancel() {
  dialogs::CloseSearchSessions();
  EndDialog(IDCANCEL);
}

void CWave_sendDLG::FillDeviceList() { dialogs::FillGeneratorList(deviceList); }

CWave_sendDLG::Device CWave_sendDLG::ResolveDevice() const {
  Device device;
  device.chosen = dialogs::ChosenGeneratorOf(deviceList);
  // With no generator chosen, chosen and family stay null. A generator of no known family leaves
  // only family null.
  if (device.chosen)
    device.family = dialogs::FindSendFamily(device.chosen->Tag(),
                                            dialogs::VersionNumber(device.chosen->row->version));
  return device;
}

void CWave_sendDLG::FillSlotList(const SendFamily* family) {
  slotList.ResetContent();
  if (!family) return;
  const int count = dialogs::SlotCount(*family);
  for (int slot = 0; slot < count; ++slot) slotList.AddString(dialogs::SlotName(*family, slot));
  // One-slot "/Local" families always select their only entry; ARB families select the remembered
  // slot if it fits.
  if (family->arbSlots == 0)
    slotList.SetCurSel(0);
  else
    SelectRememberedSlot();
}

// A slot remembered from a model with more slots is none of this model's:
// nothing is selected, and a send asks for a slot rather than overwrite one
// the user never chose.
void CWave_sendDLG::SelectRememberedSlot() {
  const int slot = g_SelectedSlot;
  // With four entries, a remembered 3 selects ARB4, while 31 selects nothing.
  slotList.SetCurSel(slot >= 0 && slot < slotList.GetCount() ? slot : -1);
}

// One rule for hiding the channel choice: the families with one output.
void CWave_sendDLG::ShowChannels(const SendFamily* family) {
  const int show = family && family->singleChannel ? SW_HIDE : SW_SHOW;
  GetDlgItem(IDC_CH1)->ShowWindow(show);
  GetDlgItem(IDC_CH2)->ShowWindow(show);
}

void CWave_sendDLG::ReadStoredWaveList() {
  const Device device = ResolveDevice();
  if (!device.chosen) return;
  CWaitCursor wait;
  CString reply;
  // Raw-USB generators get "CHDR SHORT" before the list query, with pauses between the commands
  // and before the read. A tag of neither kind leaves the reply empty, and nothing is parsed.
  if (linkio::IsRawUsbTag(device.chosen->Tag())) {
    dialogs::SelectGenerator(link,
                             *device.chosen);  // the list of this device, not the last one loaded
    link.SendUsbCommand("CHDR SHORT");
    linkio::Pause(500);
    link.SendUsbCommand("STL? RELEASE");
    linkio::Pause(1000);
    link.ReadUsbFrame(reply);
  } else if (linkio::IsVisaTag(device.chosen->Tag())) {
    dialogs::SelectGenerator(link, *device.chosen);
    viPrintf(g_VisaInstrument, "%s", "STL? RELEASE\n");
    linkio::Pause(1000);
    reply = ScanText(kListReply);
    // A trailing newline is dropped before parsing.
    reply.TrimRight('\n');
  }
  if (!reply.IsEmpty()) ParseStoredWaveList(reply);
}

void CWave_sendDLG::ParseStoredWaveList(const CString& reply) {
  linkio::ParseStoredPairs(linkio::WithoutListKeyword(reply), false);
  SelectRememberedSlot();
}

void CWave_sendDLG::FillWaveList() {
  waveList.ResetContent();
  for (int i = 0; i < g_WaveArray.GetSize(); ++i) waveList.AddString(g_WaveArray[i].wavename);
  if (waveList.GetCount() == 0) return;
  // The main window is asked to activate its wave before g_nActiveWave picks the selection; an
  // out-of-range index falls back to the first wave.
  shell::SendToMainWindow(WM_WAVE_ACTIVATE);
  waveList.SetCurSel(g_nActiveWave >= 0 && g_nActiveWave < waveList.GetCount() ? g_nActiveWave : 0);
}

void CWave_sendDLG::OnDeviceChange() {
  const Device device = ResolveDevice();
  if (device.family && device.family->readsList) ReadStoredWaveList();
  // Resetting before FillSlotList makes a new device start at its first ARB slot.
  g_SelectedSlot = 0;
  FillSlotList(device.family);
  ShowChannels(device.family);
}

void CWave_sendDLG::OnChannelClick() {
  // Pulls the radio choice into channel, then rebuilds the slot list with the remembered slot.
  UpdateData(TRUE);
  FillSlotList(ResolveDevice().family);
}

void CWave_sendDLG::OnSlotChange() { g_SelectedSlot = slotList.GetCurSel(); }

void CWave_sendDLG::OnWaveChange() {
  const int index = waveList.GetCurSel();
  if (index < 0 || index >= g_WaveArray.GetSize()) return;
  dialogs::ActivateWaveWindow(g_WaveArray[index].wavename);
  g_nPointCount = g_WaveArray[index].pointcount;
}

CString CWave_sendDLG::QueryBandwidth() {
  ViUInt32 written = 0;
  // "PROD?" goes out as five bytes with no terminator. After a pause, the reply is read as the
  // bandwidth text.
  viWrite(g_VisaInstrument, reinterpret_cast<ViConstBuf>("PROD?"), 5, &written);
  linkio::Pause(500);
  return ScanText(kBandwidthReply);
}

void CWave_sendDLG::OnSend() {
  // A refusal or failed write leaves the dialog and its sessions open for another try.
  if (Send()) {
    dialogs::CloseSearchSessions();
    EndDialog(IDOK);
  }
}

bool CWave_sendDLG::Send() {
  UpdateData(TRUE);
  const int index = waveList.GetCurSel();
  // Since FillWaveList adds names in array order, the list index is the g_WaveArray index.
  if (index < 0 || index >= g_WaveArray.GetSize()) {
    linkio::ShowMessageById(kMsgNoWaveToSend);
    return false;
  }
  CString name;
  waveList.GetLBText(index, name);
  if (HasWideCharacter(name)) {
    linkio::ShowMessageById(kMsgDoubleByteName);
    return false;
  }

  const Device device = ResolveDevice();
  const CString tag = device.chosen ? device.chosen->Tag() : CString();
  CString bandwidth;
  if (device.chosen) {
    dialogs::SelectGenerator(link, *device.chosen);
    // Only VISA generators are asked for their bandwidth. For others the text stays empty, and a
    // bandwidth-limited family then refuses only above the lowest limit, 20 MHz.
    if (linkio::IsVisaTag(tag)) bandwidth = QueryBandwidth();
  }

  const SendFamily* family = device.family;
  const int slot = slotList.GetCurSel();
  CString position;
  // Local-path families always get the fixed path. Slot families get an empty position when no
  // slot is selected, and only these store the slot back into g_SelectedSlot.
  if (family && family->positionBase == kLocalPath) {
    position = kLocalStoragePath;
  } else if (family) {
    g_SelectedSlot = slot;
    position = dialogs::SlotPosition(*family, slot);
  }
  name.Trim(' ');
  CString upperPosition = position;
  upperPosition.Trim(' ');

  if (!g_InstrumentConnected) {
    linkio::ShowMessageById(kMsgNotConnected);
    return false;
  }
  // The name stored at another position: the user may rename the waveform.
  if (tag.Find("KRV2000") < 0) {
    // For tags not holding KRV2000, a row counts only when it is a stored name, equals the send
    // name ignoring case and outer blanks, and sits at a position other than the target.
    for (const StoredWaveEntry& row : g_StoredWaves) {
      CString stored = row.name, at = row.position;
      stored.Trim(' ');
      at.Trim(' ');
      if (!linkio::IsStoredWaveName(stored, true) || stored.CompareNoCase(name) != 0 ||
          at.CompareNoCase(upperPosition) == 0)
        continue;
      if (services::ShowMessageBox(nullptr, services::FilledText(kMsgNameStored), nullptr,
                                   MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        dialogs::OpenTableView();
        FillWaveList();
      }
      // Renamed or not, this send stops; pressing Send again checks the waveform afresh.
      return false;
    }
  }
  if (position.IsEmpty()) {
    // A null family gives the unknown-model message; a known family with no slot selected gives
    // the no-slot one.
    linkio::ShowMessageById(family ? kMsgNoSlotChosen : kMsgUnknownModel);
    return false;
  }

  CWaveData& wave = g_WaveArray[index];
  const int count = wave.samplecount;
  // The header's length, built for this position, name and tag, tells CheckSampleCount how much of
  // one block is left for samples.
  const std::size_t headerBytes = static_cast<std::size_t>(
      CInstrumentLink::BuildWaveHeader(position, name, wave, tag).GetLength());
  // Past the empty-position check, family is never null. One-output families always check and send
  // as CH1.
  const int sendChannel = family->singleChannel ? 0 : channel;
  const dialogs::SendPeak peak = dialogs::PeakOfSamples(wave);
  // Each check runs only while no earlier one refused: count, frequency, long-wave slot, then
  // peak.
  std::optional<dialogs::Refusal> refusal = dialogs::CheckSampleCount(*family, count, headerBytes);
  if (!refusal) refusal = dialogs::CheckFrequency(*family, dialogs::FrequencyHz(wave), bandwidth);
  if (!refusal) refusal = dialogs::CheckLongWave(*family, count, slot);
  if (!refusal) refusal = dialogs::CheckPeak(*family, sendChannel, peak.peak, wave.vppunit);
  if (refusal) {
    linkio::ShowMessage(refusal->text);
    return false;
  }

  // g_OutputChannel changes only once every check has passed.
  g_OutputChannel = sendChannel;
  return WriteRecord(position, index, name, tag, peak);
}

// The amplitude packs the samples; it stays in the record only when the
// waveform went out with it. A DC level goes out as the offset, for this
// write only: the record keeps its own offset.
bool CWave_sendDLG::WriteRecord(const CString& position, int index, const CString& name,
                                const CString& tag, const dialogs::SendPeak& peak) {
  CWaveData& wave = g_WaveArray[index];
  // The destructor puts the saved values back when WriteRecord returns, after sent has been set
  // from the write's result.
  struct Restore {
    CWaveData& wave;
    const double vpp, offset;
    const int offsetunit;
    bool sent = false;
    ~Restore() {
      wave.offset = offset;
      wave.offsetunit = offsetunit;
      if (!sent) wave.vpp = vpp;  // the link said why
    }
  } restore{wave, wave.vpp, wave.offset, wave.offsetunit};
  wave.vpp = peak.amplitude;
  if (peak.level) {
    wave.offset = *peak.level;
    wave.offsetunit = wave.vppunit;  // the level is in the amplitude's unit
  }
  CWaitCursor wait;
  // The BOOL result is compared with FALSE to give the bool that Restore reads.
  restore.sent = link.WriteWaveToGenerator(position, index, name, tag) != FALSE;
  return restore.sent;
}
