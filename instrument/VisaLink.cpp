// The object itself and its VISA transport: open, close, formatted send and
// receive on the session in g_VisaInstrument.
#include "instrument/InstrumentLink.h"

#include "instrument/LinkServices.h"
#include "platform/visa/Visa.h"

#include <cstring>

// Three objects with static storage: a link instance and two fixed-size byte buffers, one sized
// for scope acquisitions and one for screen dumps.
CInstrumentLink g_StepTestLink;
std::array<BYTE, kScopeAcqBuffer> g_ScopeAcqBuffer;
std::array<BYTE, kScreenDumpBuffer> g_ScreenDumpBuffer;

CInstrumentLink::CInstrumentLink() { stringList.RemoveAll(); }

CInstrumentLink::~CInstrumentLink() { stringList.RemoveAll(); }

namespace linkio {

// The "USBTMC" tag goes over VISA, and because IsRawUsbTag excludes it, a tag containing "USBTMC"
// is never taken as raw USB even though it also contains "USB".
bool IsVisaTag(const CString& tag) { return tag.Find("USBTMC") >= 0; }
bool IsRawUsbTag(const CString& tag) { return !IsVisaTag(tag) && tag.Find("USB") >= 0; }
// Matching is by substring, so a tag counts if it contains a family name anywhere; for example,
// "KRV2000A" matches "KRV2000".
bool IsSixteenBitFamily(const CString& tag) {
  for (const char* family : {"KRV2000", "KRV1000X", "KRV6000X", "KRP1000X-E"})
    if (tag.Find(family) >= 0) return true;
  return false;
}

}  // namespace linkio

// Returns false only when there is no resource manager; a failed open goes to ThrowAbort instead
// of returning false, with the status left in g_VisaStatus.
bool CInstrumentLink::VisaOpen(const char* descriptor) {
  if (g_VisaDefaultRM == 0) return false;
  g_VisaStatus = viOpen(g_VisaDefaultRM, descriptor, 0, 0, &g_VisaInstrument);
  if (g_VisaStatus < 0) linkio::ThrowAbort();
  linkio::Pause(100);
  viClear(g_VisaInstrument);
  return true;
}

void CInstrumentLink::VisaClose() {
  if (g_VisaInstrument == 0) return;
  g_VisaStatus = 0;
  g_VisaStatus = viClose(g_VisaInstrument);
}

bool CInstrumentLink::VisaSend(const CString& command) {
  g_VisaStatus = 0;
  // The text is passed as an argument, so a '%' in it is written literally.
  g_VisaStatus = viPrintf(g_VisaInstrument, "%s", static_cast<const char*>(command));
  // Any non-zero status counts as a failure here, positive completion codes included; with
  // abortOnVisaFailure clear, the failure is shown and false is returned.
  if (g_VisaStatus != 0) {
    if (abortOnVisaFailure) {
      if (g_VisaStatus > 0) g_VisaStatus = VI_ERROR_IO;  // a write that did not complete
      linkio::ThrowAbort();
    }
    linkio::ShowMessage("send cmd failed");
    return false;
  }
  return true;
}

ViStatus CInstrumentLink::VisaReceive(char buffer[256]) {
  g_VisaStatus = 0;
  g_VisaStatus = viScanf(g_VisaInstrument, "%t", buffer);  // at most 256 bytes with the NUL
  // The listed errors abort whatever abortOnVisaFailure says; other negative codes abort only when
  // it is set, and positive codes are returned to the caller.
  switch (g_VisaStatus) {
    case VI_ERROR_INV_OBJECT:
    case VI_ERROR_RSRC_LOCKED:
    case VI_ERROR_IO:
    case VI_ERROR_TMO:
    case VI_ERROR_INV_FMT:
    case VI_ERROR_NSUP_FMT:
    case VI_ERROR_ALLOC: linkio::ThrowAbort();
    default:
      if (abortOnVisaFailure && g_VisaStatus < 0) linkio::ThrowAbort();
      return g_VisaStatus;
  }
}

// A definite-length block: 12 header bytes, nine length digits, then the
// data and its terminator. The data is read only as far as the caller's
// buffer holds it.
int CInstrumentLink::ReadVisaBlock(unsigned char* buffer, std::size_t capacity) {
  g_VisaStatus = 0;
  unsigned char scratch[512] = {};
  ViUInt32 got = 0;
  viRead(g_VisaInstrument, scratch, 12, &got);
  unsigned char digits[512] = {};
  viRead(g_VisaInstrument, digits, 9, &got);
  long long length = 0;
  // A non-digit counts as 0; for example, "000001024" gives 1024.
  for (int i = 0; i < 9; ++i) {
    int d = digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0;
    length = length * 10 + d;
  }
  // One more byte is read for the terminator (1025 for 1024), clamped to capacity. The return
  // value stays length + 1 even when clamped, so a caller can compare it with what fit.
  std::size_t want = static_cast<std::size_t>(length) + 1;
  if (want > capacity) want = capacity;
  g_VisaStatus = viRead(g_VisaInstrument, buffer, static_cast<ViUInt32>(want), &got);
  return static_cast<int>(length + 1);
}

bool CInstrumentLink::OpenFirstUsbInstrument() {
  if (viOpenDefaultRM(&g_VisaDefaultRM) < 0) {
    linkio::ShowMessage("Could not open the VISA resource manager.");
    return false;
  }
  linkio::Pause(100);
  // The pattern matches USB INSTR resources; the first match's descriptor lands in
  // g_VisaDescriptor, and if none is found the resource manager is closed again.
  if (viFindRsrc(g_VisaDefaultRM, "USB?*INSTR", &g_VisaFindList, &g_VisaFindCount,
                 g_VisaDescriptor) < 0) {
    linkio::ShowMessage("No USB instrument was found.");
    viClose(g_VisaDefaultRM);
    return false;
  }
  linkio::Pause(100);
  if (viOpen(g_VisaDefaultRM, g_VisaDescriptor, 0, 0, &g_VisaInstrument) < 0) {
    linkio::ShowMessage("The USB instrument could not be opened.");
    return false;
  }
  linkio::Pause(100);
  viClear(g_VisaInstrument);
  return true;
}

// Both closes are attempted, session first, and each failure is reported on its own.
void CInstrumentLink::CloseFirstUsbInstrument() {
  if (viClose(g_VisaInstrument) < 0) linkio::ShowMessage("The USB instrument could not be closed.");
  if (viClose(g_VisaDefaultRM) < 0)
    linkio::ShowMessage("The VISA resource manager could not be closed.");
}
