#pragma once
// The table of live VISA objects (resource managers, find lists, instrument
// sessions). Numbers count up and are never reused; closing an object
// removes it, and closing a resource manager closes what was opened through it.

#include "platform/visa/VisaTransport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace visa {

struct VisaObject {
  enum class Kind { ResourceManager, FindList, Instrument } kind;
  ViSession owner = 0;                        // the resource manager it came from
  std::vector<std::string> pending;           // find list: names not yet reported
  std::unique_ptr<IVisaTransport> transport;  // instrument
  std::string resource;                       // instrument: the name it was opened by
  ViStatus unreachable = VI_SUCCESS;          // instrument: why the last reconnect failed
  std::mutex io;                              // one call at a time on a session
};

ViSession AddObject(std::shared_ptr<VisaObject> object);
std::shared_ptr<VisaObject> FindObject(ViObject number);
// Removes the object (and, for a resource manager, its children); false when unknown.
bool RemoveObject(ViObject number);
std::size_t LiveObjectCount();

// Instruments that may hold part of a message, a cut command or the unread
// rest of a reply, by the resource name they were opened by. The mark is the
// instrument's, not a session's: closing the session that left it cut keeps
// it, and whichever session sends to the instrument next clears it first. A
// clear that goes through drops it.
void MarkCut(const std::string& resource);
bool IsCut(const std::string& resource);
void DropCut(const std::string& resource);
// No instrument marked, as at the start of the program.
void ForgetCutMarks();

// Writes one message on an instrument session, never joined to the start of
// one the instrument took only in part. A session whose connection was lost
// earlier is connected again (by the name it was opened by) and the
// instrument cleared on the new link; a write that failed on a live link (a
// device error, a time-out: part of it may be on the instrument) leaves the
// instrument cut, and it is cleared before the next message, whoever sends
// it on whichever session. The clear must go through before anything is
// written: until it does, every write fails with the clear's status. Where a
// reconnect fails the status is the open's: the instrument cannot be
// reached, which is not this call losing it. Called with the session's io
// held.
ViStatus WriteMessage(VisaObject& object, const unsigned char* data, std::size_t size,
                      std::size_t* written);

// Reads on an instrument session. A read that fails before the end of its
// reply leaves the rest of it on the instrument, where the next query would
// read it as its own answer: the instrument is left cut.
ReadResult ReadReply(VisaObject& object, unsigned char* buffer, std::size_t capacity);

// A clear asked for by the caller: on a lost link it stays there (it answers
// for the message that was cut); one that went through leaves nothing cut.
ViStatus ClearInstrument(VisaObject& object);

// A read answers what was written on the same link, so it never connects
// again: on a lost link it fails as the last reconnect did, or, where none
// was tried, as the lost link itself does (the transport's own status).
ViStatus ReadableLink(const VisaObject& object);

}  // namespace visa
