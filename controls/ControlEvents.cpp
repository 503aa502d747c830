/*
 * Keeps the event sinks advised on a control, keyed by increasing cookies with one reference held
 * for each, and calls them all when an event fires. It also builds the argument VARIANTs that
 * events pass and maps Qt buttons and modifiers to the stock events' bit masks. It supplies a
 * dispatch sink that forwards every event to a C++ function while the receiver counts as running a
 * handler.
 */
#include "controls/ControlEvents.h"

#include "platform/window/DispatchGuard.h"
#include "platform/window/HandlerScope.h"
#include "platform/window/KeyCodes.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace hosted {

ControlEvents::~ControlEvents() {
  // Drops the reference each sink was given in Advise.
  for (auto& [cookie, sink] : sinks_) sink->Release();
}

DWORD ControlEvents::Advise(IDispatch* sink) {
  if (!sink) return 0;
  sink->AddRef();
  sinks_[next_] = sink;
  // Cookies start at 1 and only grow, so 0 stays free to mean no sink and a withdrawn cookie is
  // not handed out again unless the counter wraps.
  return next_++;
}

void ControlEvents::Unadvise(DWORD cookie) {
  auto it = sinks_.find(cookie);
  if (it == sinks_.end()) return;
  it->second->Release();
  sinks_.erase(it);
}

void ControlEvents::Fire(DISPID event, std::vector<VARIANT> args) {
  std::reverse(args.begin(), args.end());
  // A handler may withdraw its own sink or another's (its receiver ending):
  // call a snapshot, each kept alive, and only those still advised.
  std::vector<std::pair<DWORD, IDispatch*>> sinks;
  for (auto& [cookie, sink] : sinks_) {
    sink->AddRef();
    sinks.emplace_back(cookie, sink);
  }
  for (auto [cookie, sink] : sinks) {
    // A sink withdrawn by an earlier handler is skipped. The pointer comparison also skips a
    // cookie that now holds a different sink.
    if (auto it = sinks_.find(cookie); it != sinks_.end() && it->second == sink) {
      DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
      // No result, exception info or argument error is requested and the HRESULT is not examined,
      // so one sink failing does not stop the rest.
      sink->Invoke(event, IID_IUnknown, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    sink->Release();
  }
}

// The VARIANT points at the caller's variable, which must outlive the Fire call; nothing is copied
// or freed here.
VARIANT ByRef(SHORT* value) {
  VARIANT v{};
  v.vt = VT_BYREF | VT_I2;
  v.piVal = value;
  return v;
}

VARIANT ByRef(LONG* value) {
  VARIANT v{};
  v.vt = VT_BYREF | VT_I4;
  v.plVal = value;
  return v;
}

VARIANT ByRef(VARIANT* value) {
  VARIANT v{};
  v.vt = VT_BYREF | VT_VARIANT;
  v.pvarVal = value;
  return v;
}

VARIANT ByValue(SHORT value) {
  VARIANT v{};
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

VARIANT ByValue(LONG value) {
  VARIANT v{};
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

short ButtonOf(Qt::MouseButtons b) {
  // For example, left and middle held together give 1 | 4 = 5.
  return static_cast<short>((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                            (b & Qt::MiddleButton ? 4 : 0));
}

short ShiftOf(Qt::KeyboardModifiers m) {
  return static_cast<short>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                            (m & Qt::AltModifier ? 4 : 0));
}

void FireMouseDown(ControlEvents& events, const QMouseEvent& press) {
  const QPoint p = press.position().toPoint();
  events.Fire(kStockMouseDown,
              {ByValue(ButtonOf(press.button())), ByValue(ShiftOf(press.modifiers())),
               ByValue(static_cast<LONG>(p.x())), ByValue(static_cast<LONG>(p.y()))});
}

void FireKeyDown(ControlEvents& events, const QKeyEvent& key) {
  SHORT code = static_cast<SHORT>(KeyCodes::VirtualKeyOf(key));
  // The key code sits in a local so the sinks get a pointer they may write through, as the event
  // declares.
  events.Fire(kStockKeyDown, {ByRef(&code), ByValue(ShiftOf(key.modifiers()))});
}

namespace {
class FunctionSink : public ComObject<IDispatch> {
 public:
  FunctionSink(const CCmdTarget* receiver, EventHandler handler)
      : receiver_(receiver), handler_(std::move(handler)) {}
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are never resolved, so this sink can be reached only by DISPID.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    // Used when the caller passes no parameters, so the handler always gets a reference.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // Marks the receiver as running a handler for the whole call, until this scope ends.
    window_detail::HandlerScope running(receiver_);
    // A handler's failure is reported here; it never unwinds into the control.
    DispatchGuard::RunGuarded([&] { handler_(member, params ? *params : none); });
    // Success is returned even when the handler threw, since the guard has already reported it.
    return S_OK;
  }

 private:
  const CCmdTarget* receiver_;
  EventHandler handler_;
};
}  // namespace

IDispatch* NewEventSink(const CCmdTarget* receiver, EventHandler handler) {
  return new FunctionSink(receiver, std::move(handler));
}

}  // namespace hosted
