#include "platform/window/CmdTarget.h"

#include "platform/window/HandlerScope.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// Documents and the application open scopes too: a handler still running
// when its object goes must not take an object made later at its address
// for it.
CCmdTarget::~CCmdTarget() { window_detail::ForgetObject(this); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->baseMap ? map->baseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->entries; e->message; ++e) {
      if (e->message != message) continue;
      bool keyed = message == WM_COMMAND || message == WM_NOTIFY ||
                   message == WM_REFLECT_BASE + WM_COMMAND ||
                   message == WM_REFLECT_BASE + WM_NOTIFY;
      if (!keyed) return e;
      if (e->code == code && id >= e->firstId && id <= e->lastId) return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) return TRUE;  // only asked whether a handler exists
  // A routed command may close the window of its target (a view's or a
  // child frame's command): the object stays until the handler returns.
  window_detail::HandlerScope running(this);
  entry->call(this, nID, 0, pExtra);
  return TRUE;
}
