#pragma once
// A desktop session manager of the test's own, over libSM: it listens on
// the local transport (its address is what SESSION_MANAGER names), registers
// the clients that come, and makes the requests of a logout on demand. What
// the clients answer is kept as lines, in order:
//   "registered", "interact request", "interact done" (the client lets the
//   logout go on), "interact done, cancel" (it cancels the logout),
//   "save done" or "save failed", "closed".
// A cancelled logout is followed by ShutdownCancelled to every client, as a
// session manager does. Nothing happens outside Serve(). libSM's headers
// stay out of this one: their Bool macro breaks the test framework's.

#include <string>
#include <vector>

struct _IceConn;
struct _IceListenObj;
struct _SmsConn;

class TestSessionManager {
 public:
  TestSessionManager();
  ~TestSessionManager();
  TestSessionManager(const TestSessionManager&) = delete;
  TestSessionManager& operator=(const TestSessionManager&) = delete;

  // Empty when it could not listen; then `Error()` says why.
  const std::string& Address() const { return address_; }
  const std::string& Error() const { return error_; }

  // Handles what came on its sockets, waiting at most `ms` for something.
  void Serve(int ms);
  // The logout's SaveYourself to every client (global and local, shutdown,
  // not fast), where the user may be asked or not.
  void SaveYourself(bool mayAsk);
  // The order to end, to every client.
  void Die();
  int Clients() const { return static_cast<int>(clients_.size()); }
  const std::vector<std::string>& Heard() const { return heard_; }

 private:
  friend struct SessionManagerCallbacks;
  struct Client {
    _IceConn* ice = nullptr;
    _SmsConn* sms = nullptr;
  };
  Client* Find(_SmsConn* sms);
  void Drop(_IceConn* ice);

  int listenCount_ = 0;
  _IceListenObj** listeners_ = nullptr;
  std::vector<Client> clients_;
  std::vector<std::string> heard_;
  std::string address_;
  std::string error_;
};
