#include "instrument/ReadBackTransport.h"

#include "instrument/LinkMessages.h"
#include "instrument/LinkServices.h"
#include "instrument/LinkState.h"
#include "platform/visa/Visa.h"

namespace linkio {
namespace {

constexpr std::size_t kParamReply = 512;

// Raw USB: each request one command frame; the parameter reply is read with
// its retries, the data reply in bulk.
class UsbReadBack final : public ReadBackTransport {
 public:
  explicit UsbReadBack(CInstrumentLink& link) : link_(link) {}

  bool AskParams(const ReadBackRequest& request, CString& reply) override {
    link_.SendUsbCommand("WVPR? " + request.position);
    Pause(500);
    link_.WaitUsbReply("", reply);
    return true;
  }
  bool AskData(const ReadBackRequest& request) override {
    link_.SendUsbCommand("WVDT? " + request.position);
    return true;
  }
  std::optional<std::size_t> ReadReply(BYTE* buffer, std::size_t capacity) override {
    return link_.ReadUsbData(buffer, capacity);
  }
  bool DropOverflow() override { return false; }
  bool CountsFromHeader() const override { return false; }

 private:
  CInstrumentLink& link_;
};

// VISA: each request one write without a line feed; a user waveform is
// asked for by its name. Every status lands in g_VisaStatus.
class VisaReadBack final : public ReadBackTransport {
 public:
  bool AskParams(const ReadBackRequest& request, CString& reply) override {
    if (!Write(request.user ? CString("WVPR? M0") : "WVPR? " + request.position))
      return Failed(g_VisaStatus);
    Pause(500);
    char buffer[kParamReply] = {};
    ViUInt32 size = kParamReply;
    const ViStatus status = viScanf(g_VisaInstrument, "%#t", &size, buffer);
    // A time-out is a reply that never came: the read-back says so itself.
    if (status < 0 && status != VI_ERROR_TMO) return Failed(status);
    if (status >= 0) reply = buffer;
    return true;
  }
  bool AskData(const ReadBackRequest& request) override {
    CString name = request.name;
    if (int colon = name.Find(':'); colon >= 0) name = name.Mid(colon + 1);
    if (!Write(request.user ? "WVDT? USER," + name : "WVDT? " + request.position))
      return Failed(g_VisaStatus);
    return true;
  }
  std::optional<std::size_t> ReadReply(BYTE* buffer, std::size_t capacity) override {
    ViUInt32 got = 0;
    g_VisaStatus = viRead(g_VisaInstrument, buffer, static_cast<ViUInt32>(capacity), &got);
    if (g_VisaStatus < 0) {
      Failed(g_VisaStatus);
      return std::nullopt;
    }
    return got;
  }
  bool DropOverflow() override {
    if (g_VisaStatus != VI_SUCCESS_MAX_CNT) return false;
    viClear(g_VisaInstrument);
    return true;
  }
  bool CountsFromHeader() const override { return true; }

 private:
  static bool Write(const CString& request) {
    ViUInt32 written = 0;
    g_VisaStatus =
        viWrite(g_VisaInstrument, reinterpret_cast<ViConstBuf>(static_cast<const char*>(request)),
                static_cast<ViUInt32>(request.GetLength()), &written);
    return g_VisaStatus >= 0;
  }
  // A request or read that failed: the cause is said, never "no data".
  static bool Failed(ViStatus status) {
    ShowMessageById(kMsgReadFailed, CauseText(status, g_VisaInstrument));
    return false;
  }
};

}  // namespace

std::unique_ptr<ReadBackTransport> ReadBackTransportFor(CInstrumentLink& link, const CString& tag) {
  if (IsVisaTag(tag)) return std::make_unique<VisaReadBack>();
  if (IsRawUsbTag(tag)) return std::make_unique<UsbReadBack>(link);
  return nullptr;
}

}  // namespace linkio
