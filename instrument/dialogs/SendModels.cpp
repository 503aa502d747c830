/*
 * Resolves a generator to one row of a fixed family table and derives its slot names and storage
 * positions from that row. FindSendFamily picks the first row whose token appears in the link tag
 * and whose minVersion the version number reaches. Row order therefore decides between overlapping
 * tokens and between the two KRV5000 rows. VersionNumber supplies that number from the
 * instrument's version text.
 */
#include "instrument/dialogs/SendModels.h"

#include "waveform/MessageIds.h"

#include <iterator>

namespace {

// An all-zero range has high 0, so Checked() is false and CheckPeak lets any peak through.
constexpr PeakRange kNoPeak{};
// KRV1000: the CH1 text reads "3", the CH2 text "10"; each is turned into the other's.
constexpr PeakRange kKrv1000Ch1{0.002, 10, kMsgCh1PeakRange, "3", "10"};
constexpr PeakRange kKrv1000Ch2{0.002, 3, kMsgCh2PeakRange, "10", "3"};
constexpr PeakRange kKrv5000Peak{0.001, 10, kMsgPeakUpTo10V};
constexpr PeakRange kThreeVoltPeak{0.002, 3, kMsgPeakUpTo3V};

// Substring tests in this order: "KRV1000X" before "KRV1000", "KRP1000X-E"
// before "1000X", the long KRV5000 before the short one.
// clang-format off
constexpr SendFamily kFamilies[] = {
  // token         ver slots base        list   counts                    long slots            max Hz        msg                          CH1             CH2             single
  {"KRV2000",      0,  0,  kLocalPath, false, SendCounts::UpTo8M,      0,  nullptr,       kNoLimit,     0,                          kNoPeak,        kNoPeak,        false},
  {"KRV1000X",     0,  0,  kLocalPath, false, SendCounts::UpTo8M,      0,  nullptr,       kNoLimit,     0,                          kKrv1000Ch1,    kNoPeak,        false},
  {"KRV6000X",     0,  0,  kLocalPath, false, SendCounts::Any,         0,  nullptr,       kNoLimit,     0,                          kNoPeak,        kNoPeak,        false},
  {"KRP1000X-E",   0,  0,  6,          false, SendCounts::Only16K,     0,  nullptr,       25e6,         kMsgFrequencyUpTo25MHz,     kThreeVoltPeak, kThreeVoltPeak, true},
  {"KRV1000",      0,  10, 50,         true,  SendCounts::ShortMemory, 0,  nullptr,       5e6,          kMsgFrequencyUpTo5MHz,      kKrv1000Ch1,    kKrv1000Ch2,    false},
  {"KRV800",       0,  10, 50,         true,  SendCounts::ShortMemory, 0,  nullptr,       5e6,          kMsgSingleUpTo5MHz,         kNoPeak,        kNoPeak,        true},
  {"KRV5000",      35, 32, 36,         true,  SendCounts::LongSlots,   24, "ARB25~ARB32", kByBandwidth, kMsgFrequencyUpToBandwidth, kKrv5000Peak,   kKrv5000Peak,   false},
  {"KRV5000",      0,  4,  1,          true,  SendCounts::LongSlots,   3,  "ARB4",        kByBandwidth, kMsgFrequencyUpToBandwidth, kKrv5000Peak,   kKrv5000Peak,   false},
  {"KRP2",         0,  4,  6,          true,  SendCounts::ShortMemory, 0,  nullptr,       25e6,         kMsgFrequencyUpTo25MHz,     kThreeVoltPeak, kThreeVoltPeak, true},
  {"1000X",        0,  4,  6,          true,  SendCounts::ShortMemory, 0,  nullptr,       25e6,         kMsgFrequencyUpTo25MHz,     kThreeVoltPeak, kThreeVoltPeak, true},
};
// clang-format on

}  // namespace

namespace dialogs {

const SendFamily* FindSendFamily(const CString& tag, int versionNumber) {
  for (const SendFamily& family : kFamilies)
    if (tag.Find(family.token) >= 0 && versionNumber >= family.minVersion) return &family;
  return nullptr;
}

int VersionNumber(const CString& version) {
  // "V1.35" gives "35", so 35. "A 7" gives " 7", which loses its blank and gives 7. "1a" stops at
  // 'a' and gives 1.
  CString last = version.Right(2);
  last.TrimLeft(' ');
  int value = 0;
  for (int i = 0; i < last.GetLength() && last[i] >= '0' && last[i] <= '9'; ++i)
    value = value * 10 + (last[i] - '0');
  return value;
}

// A family without ARB slots still has the one "/Local" entry, so a known family's slot list is
// never empty.
int SlotCount(const SendFamily& family) { return family.arbSlots ? family.arbSlots : 1; }

CString SlotName(const SendFamily& family, int slot) {
  if (family.arbSlots == 0) return "/Local";
  CString name;
  // Slot indexes start at 0 while names start at ARB1.
  name.Format("ARB%d", slot + 1);
  return name;
}

CString SlotPosition(const SendFamily& family, int slot) {
  // A slot of -1 (nothing selected) gives an empty position, which the send dialog treats as no
  // slot chosen.
  if (slot < 0 || slot >= SlotCount(family)) return CString();
  if (family.positionBase == kLocalPath) return kLocalStoragePath;
  CString position;
  // On the KRV1000 row (base 50), slot 0 is M50 and slot 9 is M59. On the 32-slot KRV5000 row
  // (base 36), slot 31 is M67.
  position.Format("M%d", family.positionBase + slot);
  return position;
}

}  // namespace dialogs
