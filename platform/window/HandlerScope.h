#pragma once
// A framework object outlives the handlers of its own that are running: a
// window destroyed from one of its handlers (a frame closed by its own Exit
// command, a dialog ended from its button, a child frame closed from its
// system menu) keeps its C++ object until the outermost of them returns,
// and only then gets its PostNcDestroy. The handle goes at once as before
// (IsWindow is false and FromHandle null right after DestroyWindow).

#include "platform/window/WindowSide.h"

class CCmdTarget;
class CWnd;

namespace window_detail {

// Marks one handler of `target` as running for its lifetime.
class HandlerScope {
 public:
  explicit HandlerScope(const CCmdTarget* target);
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  // False once the object's destructor has run.
  bool ObjectAlive() const;

 private:
  const CCmdTarget* target_;
};

// The window's last message has been handled: calls its PostNcDestroy now,
// or when the last of its handlers still running returns.
void EndWindowObject(CWnd* wnd);

// The object is going (its destructor runs): nothing waits on it any more.
void ForgetWindowObject(const CCmdTarget* target);

}  // namespace window_detail
