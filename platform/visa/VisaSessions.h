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

// A session whose connection was lost earlier is connected again (by the
// name it was opened by) before a new message goes out, and the instrument
// cleared on the new link: the start of a message cut with the old one is
// never joined by the next. Where that fails the status is the open's: the
// instrument cannot be reached, which is not this call losing it. A clear
// stays on the lost link: it answers for the message that was cut. Called
// with the session's io held.
ViStatus Reconnected(VisaObject& object);

// A read answers what was written on the same link, so it never connects
// again: on a lost link it fails as the last reconnect did, or, where none
// was tried, as the lost link itself does (the transport's own status).
ViStatus ReadableLink(const VisaObject& object);

}  // namespace visa
