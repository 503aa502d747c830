// The VISA entry points over the session table and the two transports.
#include "platform/visa/Visa.h"

#include "platform/visa/UsbtmcTransport.h"
#include "platform/visa/VisaConfig.h"
#include "platform/visa/VisaResource.h"
#include "platform/visa/VisaSessions.h"
#include "platform/visa/Vxi11Client.h"

#include <cstring>

using visa::VisaObject;

namespace {

using Kind = VisaObject::Kind;

// Returns the object only when it has the wanted kind. A find list's or resource manager's number
// passed to an instrument call gives nullptr, which the callers report as VI_ERROR_INV_OBJECT.
std::shared_ptr<VisaObject> Find(ViObject number, Kind kind) {
  auto object = visa::FindObject(number);
  return object && object->kind == kind ? object : nullptr;
}

// Copies at most VI_FIND_BUFLEN - 1 bytes and always ends with a NUL, so a 300-character name
// keeps its first 255 bytes. A null desc does nothing, which lets callers pass an optional buffer.
void CopyName(const std::string& name, ViChar desc[VI_FIND_BUFLEN]) {
  if (!desc) return;
  std::size_t n = name.size() < VI_FIND_BUFLEN - 1 ? name.size() : VI_FIND_BUFLEN - 1;
  std::memcpy(desc, name.data(), n);
  desc[n] = '\0';
}

// Takes the first enumerated device whose vendor id, product id and serial all match. If that
// device fails to open, the result is VI_ERROR_RSRC_BUSY and later matches are not tried. No match
// gives VI_ERROR_RSRC_NFOUND.
std::unique_ptr<visa::IVisaTransport> OpenUsb(const visa::UsbResource& wanted, ViStatus* status) {
  auto system = visa::GetUsbtmcSystem();
  for (const auto& device : system->Enumerate()) {
    if (device.vendorId != wanted.vendorId || device.productId != wanted.productId ||
        device.serial != wanted.serial)
      continue;
    int error = 0;
    auto port = system->Open(device.devnode, &error);
    if (!port) {
      *status = VI_ERROR_RSRC_BUSY;
      return nullptr;
    }
    *status = VI_SUCCESS;
    return visa::MakeUsbtmcTransport(std::move(port));
  }
  *status = VI_ERROR_RSRC_NFOUND;
  return nullptr;
}

// TCPIP names are tried before USB names. The status is set first, so a name neither parser
// accepts returns with VI_ERROR_INV_RSRC_NAME.
std::unique_ptr<visa::IVisaTransport> OpenTransport(const std::string& name, ViStatus* status) {
  *status = VI_ERROR_INV_RSRC_NAME;
  if (auto tcpip = visa::ParseTcpipResource(name))
    return visa::OpenVxi11(*tcpip, visa::GetPortmapperPort(), status);
  if (auto usb = visa::ParseUsbResource(name)) return OpenUsb(*usb, status);
  return nullptr;
}

}  // namespace

namespace visa {

namespace {

// The connection made again after it was lost; the instrument is then
// cleared like a cut one, since the old link may have left part of a message.
ViStatus Reconnect(VisaObject& object) {
  ViStatus status = VI_SUCCESS;
  auto transport = OpenTransport(object.resource, &status);
  if (!transport) {
    // A failed open that left a non-negative status still records VI_ERROR_RSRC_NFOUND. This keeps
    // unreachable negative after any failed reconnect, and ReadableLink hands that value to later
    // reads.
    object.unreachable = status < 0 ? status : VI_ERROR_RSRC_NFOUND;
    return object.unreachable;
  }
  object.unreachable = VI_SUCCESS;
  // The new link takes the old session's time-out, read before the old transport is replaced.
  transport->SetTimeoutMs(object.transport->TimeoutMs());
  object.transport = std::move(transport);
  // Marking the resource cut makes WriteMessage clear the instrument on the new link before its
  // message goes out.
  MarkCut(object.resource);
  return VI_SUCCESS;
}

}  // namespace

ViStatus WriteMessage(VisaObject& object, const unsigned char* data, std::size_t size,
                      std::size_t* written) {
  *written = 0;
  // The reconnect comes before the clear, so the clear travels over a live link.
  if (object.transport->Lost())
    if (const ViStatus status = Reconnect(object); status < 0) return status;
  if (IsCut(object.resource))
    if (const ViStatus status = ClearInstrument(object); status < 0) return status;
  // A failed write marks the resource cut whatever *written reports, since any part of the message
  // may already be on the instrument.
  const ViStatus status = object.transport->Write(data, size, written);
  if (status < 0) MarkCut(object.resource);
  return status;
}

ReadResult ReadReply(VisaObject& object, unsigned char* buffer, std::size_t capacity) {
  const ReadResult r = object.transport->Read(buffer, capacity);
  // Only a failure marks the resource cut. A successful read that stops short of END leaves the
  // rest for the caller to read or drain.
  if (r.status < 0) MarkCut(object.resource);
  return r;
}

ViStatus ClearInstrument(VisaObject& object) {
  // Only a clear that succeeds drops the mark; a failed one leaves it, so the next write tries the
  // clear again.
  const ViStatus status = object.transport->Clear();
  if (status >= 0) DropCut(object.resource);
  return status;
}

ViStatus ReadableLink(const VisaObject& object) {
  // unreachable is still VI_SUCCESS when no reconnect has been tried. In that case the read goes
  // on to the lost transport and fails with that transport's own status.
  return object.transport->Lost() ? object.unreachable : VI_SUCCESS;
}

bool LinkGivenUp(ViSession vi) {
  auto object = Find(vi, Kind::Instrument);
  if (!object) return false;
  // Taking the session's io lock keeps this from racing a call in progress on the same session.
  std::lock_guard guard(object->io);
  return object->transport->GivenUp();
}

}  // namespace visa

const char* VisaStatusName(ViStatus status) {
#define PELMORAN_VISA_STATUS_NAME(name, value) \
  if (status == name) return #name;
  // Expands to one comparison per status in the table, so a value that is not listed falls through
  // to "".
  PELMORAN_VISA_STATUS_TABLE(PELMORAN_VISA_STATUS_NAME)
#undef PELMORAN_VISA_STATUS_NAME
  return "";
}

ViStatus viOpenDefaultRM(ViPSession rm) {
  if (!rm) return VI_ERROR_INV_SETUP;
  auto object = std::make_shared<VisaObject>();
  object->kind = Kind::ResourceManager;
  *rm = visa::AddObject(std::move(object));
  return VI_SUCCESS;
}

ViStatus viFindRsrc(ViSession rm, ViConstString expr, ViPFindList list, ViPUInt32 count,
                    ViChar desc[VI_FIND_BUFLEN]) {
  // The outputs are reset before any check, so every failure leaves count at 0 and desc empty.
  if (count) *count = 0;
  CopyName("", desc);
  if (!Find(rm, Kind::ResourceManager)) return VI_ERROR_INV_OBJECT;
  if (!expr) return VI_ERROR_INV_EXPR;
  auto object = std::make_shared<VisaObject>();
  object->kind = Kind::FindList;
  object->owner = rm;
  for (const auto& device : visa::GetUsbtmcSystem()->Enumerate()) {
    std::string name = visa::UsbResourceName(device);
    // Every usbtmc device is named and matched against expr. With three matches, count is 3, desc
    // gets the first name and two names stay pending for viFindNext.
    if (visa::MatchResourceExpression(expr, name)) object->pending.push_back(name);
  }
  // Nothing is added to the table when no device matches.
  if (object->pending.empty()) return VI_ERROR_RSRC_NFOUND;
  if (count) *count = static_cast<ViUInt32>(object->pending.size());
  CopyName(object->pending.front(), desc);
  object->pending.erase(object->pending.begin());
  ViFindList number = visa::AddObject(std::move(object));
  if (list) *list = number;
  return VI_SUCCESS;
}

ViStatus viFindNext(ViFindList list, ViChar desc[VI_FIND_BUFLEN]) {
  CopyName("", desc);
  auto object = Find(list, Kind::FindList);
  if (!object) return VI_ERROR_INV_OBJECT;
  std::lock_guard guard(object->io);
  // The front name is popped while the io lock is held, so two callers on one list never report
  // the same name.
  if (object->pending.empty()) return VI_ERROR_RSRC_NFOUND;
  CopyName(object->pending.front(), desc);
  object->pending.erase(object->pending.begin());
  return VI_SUCCESS;
}

ViStatus viOpen(ViSession rm, ViRsrc name, ViAccessMode, ViUInt32, ViPSession vi) {
  if (vi) *vi = VI_NULL;
  if (!Find(rm, Kind::ResourceManager)) return VI_ERROR_INV_OBJECT;
  // vi was cleared first, so a caller always gets VI_NULL on failure.
  if (!name || !vi) return VI_ERROR_INV_RSRC_NAME;
  ViStatus status = VI_ERROR_INV_RSRC_NAME;
  std::unique_ptr<visa::IVisaTransport> transport = OpenTransport(name, &status);
  if (!transport) return status;
  auto object = std::make_shared<VisaObject>();
  object->kind = Kind::Instrument;
  object->owner = rm;
  object->transport = std::move(transport);
  // The name as given becomes the key of the cut marks and the name Reconnect opens again.
  object->resource = name;
  *vi = visa::AddObject(std::move(object));
  return VI_SUCCESS;
}

// Works on any kind of object, and closing a manager also closes its children. Numbers are never
// reused, so a second close returns VI_ERROR_INV_OBJECT.
ViStatus viClose(ViObject vi) { return visa::RemoveObject(vi) ? VI_SUCCESS : VI_ERROR_INV_OBJECT; }

ViStatus viClear(ViSession vi) {
  auto object = Find(vi, Kind::Instrument);
  if (!object) return VI_ERROR_INV_OBJECT;
  std::lock_guard guard(object->io);
  return visa::ClearInstrument(*object);
}

ViStatus viSetAttribute(ViObject vi, ViAttr attr, ViAttrState value) {
  auto object = visa::FindObject(vi);
  if (!object) return VI_ERROR_INV_OBJECT;
  if (attr != VI_ATTR_TMO_VALUE) return VI_ERROR_NSUP_ATTR;
  // Find lists and managers accept the time-out attribute but store nothing.
  if (object->kind != Kind::Instrument) return VI_SUCCESS;  // nothing to time out
  // ViAttrState is 64 bits wide while the time-out is 32, so values above VI_TMO_INFINITE are
  // refused.
  if (value > VI_TMO_INFINITE) return VI_ERROR_NSUP_ATTR_STATE;
  std::lock_guard guard(object->io);
  object->transport->SetTimeoutMs(static_cast<ViUInt32>(value));
  return VI_SUCCESS;
}

ViStatus viGetAttribute(ViObject vi, ViAttr attr, void* value) {
  auto object = Find(vi, Kind::Instrument);
  if (!object) return VI_ERROR_INV_OBJECT;
  if (!value) return VI_ERROR_NSUP_ATTR;
  std::lock_guard guard(object->io);
  if (attr == VI_ATTR_RSRC_NAME) {
    // CopyName may write up to VI_FIND_BUFLEN bytes, so the caller's buffer must hold that many.
    CopyName(object->resource, static_cast<ViChar*>(value));
    return VI_SUCCESS;
  }
  if (attr != VI_ATTR_TMO_VALUE) return VI_ERROR_NSUP_ATTR;
  *static_cast<ViUInt32*>(value) = object->transport->TimeoutMs();
  return VI_SUCCESS;
}

ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 count, ViPUInt32 written) {
  if (written) *written = 0;
  auto object = Find(vi, Kind::Instrument);
  if (!object) return VI_ERROR_INV_OBJECT;
  // A null buffer is accepted only when count is 0.
  if (!buf && count) return VI_ERROR_INV_SETUP;
  std::lock_guard guard(object->io);
  std::size_t done = 0;
  const ViStatus status = visa::WriteMessage(*object, buf, count, &done);
  // The count of bytes written is reported even when the status is an error, so a partial write is
  // visible to the caller.
  if (written) *written = static_cast<ViUInt32>(done);
  return status;
}

ViStatus viRead(ViSession vi, ViBuf buf, ViUInt32 count, ViPUInt32 got) {
  if (got) *got = 0;
  auto object = Find(vi, Kind::Instrument);
  if (!object) return VI_ERROR_INV_OBJECT;
  if (!buf && count) return VI_ERROR_INV_SETUP;
  std::lock_guard guard(object->io);
  // A read never reconnects, because its reply belongs to the link the question was written on.
  if (const ViStatus status = visa::ReadableLink(*object); status < 0) return status;
  visa::ReadResult r = visa::ReadReply(*object, buf, count);
  // got reports the bytes placed in the buffer even when the read failed.
  if (got) *got = static_cast<ViUInt32>(r.count);
  return r.status;
}
