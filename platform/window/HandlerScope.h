#pragma once
// A framework object outlives the handlers of its own that are running: a
// window destroyed from one of its handlers (a frame closed by its own Exit
// command, a dialog ended from its button, a child frame closed from its
// system menu, a view closed from its graph's event) keeps its C++ object
// until the outermost of them returns, and only then gets its
// PostNcDestroy. The handle goes at once as before (IsWindow is false and
// FromHandle null right after DestroyWindow).
//
// A window's handler also holds the windows it sits in (its parents and
// owners, as they were when the handler started): their objects may own it
// as a member, so a frame closed from its child's handler stays until that
// handler returns too.

#include "platform/window/WindowSide.h"

#include <cstddef>

class CCmdTarget;
class CWnd;

namespace window_detail {

// Marks one handler of `target` as running for its lifetime; a null target
// marks nothing.
class HandlerScope {
 public:
  explicit HandlerScope(const CCmdTarget* target);
  ~HandlerScope();
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
  // False once the object's destructor has run (an object made since at the
  // same address is another one).
  bool ObjectAlive() const;

 private:
  size_t first_;  // the scope's slots in the table of running objects
  size_t count_;
};

// The window's last message has been handled: calls its PostNcDestroy now,
// or when the last handler holding it returns.
void EndWindowObject(CWnd* wnd);

// The object takes a window again before the end of its last one ran: that
// end is dropped, and the object ends with its new window.
void KeepWindowObject(CWnd* wnd);

// The object is going (its destructor runs): nothing waits on it any more.
void ForgetObject(const CCmdTarget* target);

}  // namespace window_detail
