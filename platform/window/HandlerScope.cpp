#include "platform/window/HandlerScope.h"

#include "platform/win/NeverDestroyed.h"
#include "platform/window/Wnd.h"

#include <unordered_map>

namespace {
struct Running {
  int depth = 0;
  CWnd* ending = nullptr;  // set once its window is gone
};

// Never destroyed: windows end from destructors that run at exit.
std::unordered_map<const CCmdTarget*, Running>& Objects() {
  static win_detail::NeverDestroyed<std::unordered_map<const CCmdTarget*, Running>> objects;
  return *objects;
}
}  // namespace

namespace window_detail {

HandlerScope::HandlerScope(const CCmdTarget* target) : target_(target) {
  ++Objects()[target].depth;
}

HandlerScope::~HandlerScope() {
  auto& objects = Objects();
  auto it = objects.find(target_);
  if (it == objects.end()) return;  // the object went meanwhile
  if (--it->second.depth > 0) return;
  CWnd* ending = it->second.ending;
  objects.erase(it);
  if (ending) ending->PostNcDestroy();
}

void EndWindowObject(CWnd* wnd) {
  auto& objects = Objects();
  if (auto it = objects.find(wnd); it != objects.end() && it->second.depth > 0) {
    it->second.ending = wnd;
    return;
  }
  wnd->PostNcDestroy();
}

void ForgetWindowObject(const CCmdTarget* target) { Objects().erase(target); }

bool HandlerScope::ObjectAlive() const { return Objects().count(target_) != 0; }

}  // namespace window_detail
