#include "platform/window/HandlerScope.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Scopes open and close in stack order (they live on the stack of the one
// thread that runs handlers), so each scope's objects are a run of slots at
// the top of `running`. An object that goes while its handlers run leaves
// nulls in its slots: a new object made at its address is never counted
// as the old one, nor given its end.
struct Table {
  std::vector<const CCmdTarget*> running;
  std::vector<CWnd*> ending;  // windows gone whose objects wait for their handlers
};

// Never destroyed: windows end from destructors that run at exit.
Table& TheTable() {
  static win_detail::NeverDestroyed<Table> table;
  return *table;
}

bool Running(const CCmdTarget* target) {
  const auto& running = TheTable().running;
  return std::find(running.begin(), running.end(), target) != running.end();
}

// Removes the object from the waiting ends; the window, if it was there.
CWnd* TakeEnding(const CCmdTarget* target) {
  auto& ending = TheTable().ending;
  auto it = std::find(ending.begin(), ending.end(), target);
  if (it == ending.end()) return nullptr;
  CWnd* wnd = *it;
  ending.erase(it);
  return wnd;
}
}  // namespace

namespace window_detail {

HandlerScope::HandlerScope(const CCmdTarget* target) : first_(TheTable().running.size()) {
  auto& running = TheTable().running;
  if (target) {
    running.push_back(target);
    if (const auto* wnd = dynamic_cast<const CWnd*>(target))
      for (HWND h = ::GetParent(wnd->m_hWnd); h; h = ::GetParent(h))
        if (CWnd* outer = CWnd::FromHandlePermanent(h)) running.push_back(outer);
  }
  count_ = running.size() - first_;
}

HandlerScope::~HandlerScope() {
  auto& table = TheTable();
  // The object first, then the windows it sits in: an owner's end may
  // delete its members, never the other way round. An end may open and
  // close scopes of its own above these slots.
  for (size_t i = first_; i < first_ + count_; ++i) {
    const CCmdTarget* target = std::exchange(table.running[i], nullptr);
    if (!target || table.ending.empty() || Running(target)) continue;
    if (CWnd* wnd = TakeEnding(target)) wnd->PostNcDestroy();
  }
  table.running.resize(first_);
}

bool HandlerScope::ObjectAlive() const { return count_ && TheTable().running[first_]; }

void EndWindowObject(CWnd* wnd) {
  auto& ending = TheTable().ending;
  if (!Running(wnd)) {
    wnd->PostNcDestroy();
  } else if (std::find(ending.begin(), ending.end(), wnd) == ending.end()) {
    ending.push_back(wnd);
  }
}

void KeepWindowObject(CWnd* wnd) { TakeEnding(wnd); }

void ForgetObject(const CCmdTarget* target) {
  auto& running = TheTable().running;
  std::replace(running.begin(), running.end(), target, static_cast<const CCmdTarget*>(nullptr));
  TakeEnding(target);
}

}  // namespace window_detail
