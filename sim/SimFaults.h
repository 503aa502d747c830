/*
 * Each fault is written once, as a (field, command-line name, help) entry of an X-macro list. The
 * list is expanded twice: once into the bool members of SimFaults, and once into kSimFaultTable,
 * which pairs a pointer to each member with its name and help. SetFaultByName walks that table, so
 * a fault added to the list gets its field, its name lookup and its help line together.
 */
#pragma once
// Fault switches of a simulated instrument, written once: the field, its
// command-line name and what it does. Each front end (VXI-11, usbtmc, raw
// USB) applies the ones that make sense on its wire.

#include <cstddef>
#include <string_view>

namespace sim {

// The command faults (cut-command, unanswered-command) take a message of at
// most kCutCommandLongest bytes for a command; the cut one keeps its first
// kCutCommandKept.
constexpr std::size_t kCutCommandLongest = 64;
// With these values a 40-byte command under cut-command keeps bytes 0 to 11 and loses the other
// 28.
constexpr std::size_t kCutCommandKept = 12;
// The cut-reply fault: the most of a reply that a VXI-11 read hands out.
constexpr std::size_t kCutReplyFirst = 12;

// X is the macro applied to each entry, so the list's order is the table's order. Each name must
// be unique, because SetFaultByName stops at its first match. The help texts of cut-command and
// cut-reply spell out 64 and 12 in words, so changing the constants above means changing those
// strings as well.
#define PELMORAN_SIM_FAULTS(X)                                                                  \
  X(noReply, "no-reply", "queries are taken but never answered")                                \
  X(delayPastTimeout, "late-reply", "replies arrive only after the reader gave up")             \
  X(badChecksum, "bad-checksum", "raw USB: reply frames carry a wrong checksum")                \
  X(shortPacket, "short-packet", "raw USB: the last packet of a reply comes short")             \
  X(partialUsbWrite, "partial-usb-write",                                                       \
    "raw USB: a write of more than one packet is taken only in part, as after a time-out")      \
  X(truncatedBlock, "truncated-block", "waveform data replies lose their second half")          \
  X(overlongBlock, "overlong-block", "waveform data replies carry bytes their length does not") \
  X(wrongLengthField, "wrong-length", "LENGTH fields and frame lengths claim more than sent")   \
  X(refuseOpen, "refuse-open", "links and device opens are refused")                            \
  X(refuseWrite, "refuse-write", "writes from the host are refused")                            \
  X(breakBlockWrite, "break-block-write",                                                       \
    "VXI-11: a message sent in pieces fails after its first piece, which the instrument keeps") \
  X(dropMidBlock, "drop-mid-block",                                                             \
    "VXI-11: the link is lost after the first piece of a message sent in pieces")               \
  X(dropConnection, "drop-connection",                                                          \
    "the link is lost at the next write or read: VXI-11 closes it, a USB device is gone")       \
  X(cutCommand, "cut-command",                                                                  \
    "a command of 64 bytes or fewer (raw USB: its frame) is taken only in its first 12 "        \
    "bytes, which the instrument keeps, and then times out")                                    \
  X(stallAfterCut, "stall-after-cut",                                                           \
    "raw USB: after a write it took only in part, the device takes nothing more")               \
  X(forgetLink, "forget-link",                                                                  \
    "VXI-11: the instrument forgets the link at the next write, read or clear, which it "       \
    "answers with an invalid link")                                                             \
  X(unansweredWrite, "unanswered-write",                                                        \
    "VXI-11: writes are taken but never answered, and the connection stays open")               \
  X(unansweredCommand, "unanswered-command",                                                    \
    "VXI-11: a command of 64 bytes or fewer is taken but never answered, and the connection "   \
    "stays open")                                                                               \
  X(cutReply, "cut-reply",                                                                      \
    "a reply is cut after its first piece (VXI-11: 12 bytes at most), the read of the rest "    \
    "fails (VXI-11: with an I/O time-out, usbtmc: times out), and the rest stays on the "       \
    "instrument until a clear, to be read as the next reply")

// Every switch starts off, so a default-constructed SimFaults injects no fault.
struct SimFaults {
#define PELMORAN_SIM_FAULT_FIELD(field, name, help) bool field = false;
  PELMORAN_SIM_FAULTS(PELMORAN_SIM_FAULT_FIELD)
#undef PELMORAN_SIM_FAULT_FIELD
};

// A row of kSimFaultTable. The field is a pointer to a SimFaults member, so the one table can
// switch any SimFaults object through faults.*field.
struct SimFaultInfo {
  bool SimFaults::*field;
  std::string_view name;
  std::string_view help;
};

// There is one row per list entry, in list order. Being inline constexpr, it is one table for
// every file that includes this header. Its string_views refer to string literals, so they stay
// valid for the life of the program.
inline constexpr SimFaultInfo kSimFaultTable[] = {
#define PELMORAN_SIM_FAULT_INFO(field, name, help) {&SimFaults::field, name, help},
    PELMORAN_SIM_FAULTS(PELMORAN_SIM_FAULT_INFO)
#undef PELMORAN_SIM_FAULT_INFO
};

// Switches on the fault of that command-line name; false for an unknown name.
inline bool SetFaultByName(SimFaults& faults, std::string_view name) {
  // A linear search in which the first row whose name matches exactly wins; no case folding or
  // trimming is done.
  for (const auto& info : kSimFaultTable) {
    if (info.name == name) {
      // This only switches a fault on: a name given twice leaves it on, and nothing here clears a
      // fault.
      faults.*info.field = true;
      return true;
    }
  }
  // An unknown or empty name leaves faults unchanged.
  return false;
}

}  // namespace sim
