/*
 * Runs a small XSMP session manager inside the test process over libSM and libICE. The constructor
 * registers with libSM and opens the listeners, and Serve accepts ICE connections as bare Clients.
 * libSM then calls NewClient, which pairs each connection with its SmsConn and installs callbacks
 * that append what the client says to heard_. The callbacks are captureless lambdas, so they reach
 * the manager only through g_manager. SaveYourself and Die go only to paired clients, and nothing
 * is read or answered except inside Serve.
 */
#include "app/tests/TestSessionManager.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>

namespace {
// libSM takes one new-client procedure a process: it serves the manager
// that lives now.
TestSessionManager* g_manager = nullptr;

// Any client of this machine's local socket may connect: the test's own.
Bool AcceptAnyHost(char*) { return True; }
// A broken connection is dropped where it is noticed; libICE's default
// would end the test process.
void IgnoreIoError(IceConn) {}
}  // namespace

// libSM's callbacks, with the manager's insides at hand.
struct SessionManagerCallbacks {
  // A static member of a friend struct, so the callback can reach the private clients_ and heard_.
  static Status NewClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks,
                          char**);
};

TestSessionManager::TestSessionManager() {
  // Set first so that callbacks reach this instance; a newer manager takes the pointer over from
  // an older one.
  g_manager = this;
  IceSetIOErrorHandler(IgnoreIoError);
  // The flag is set only after a successful SmsInitialize, so a failure leaves the next instance
  // to try again. Later instances reuse the first registration, whose callback reads g_manager.
  static bool initialized = false;
  char error[256] = {};
  if (!initialized && !SmsInitialize("pelmoran-test", "1", SessionManagerCallbacks::NewClient,
                                     nullptr, AcceptAnyHost, sizeof error, error)) {
    error_ = std::string("SmsInitialize: ") + error;
    return;
  }
  initialized = true;
  // On failure address_ stays empty, which is how Address() reports it.
  if (!IceListenForConnections(&listenCount_, &listeners_, sizeof error, error)) {
    error_ = std::string("IceListenForConnections: ") + error;
    return;
  }
  for (int i = 0; i < listenCount_; ++i) {
    IceSetHostBasedAuthProc(listeners_[i], AcceptAnyHost);
    char* id = IceGetListenConnectionString(listeners_[i]);
    const std::string name = id ? id : "";
    std::free(id);
    // Only local and unix transports are kept; two such listeners give "A,B", as SESSION_MANAGER
    // lists addresses.
    if (name.rfind("local/", 0) == 0 || name.rfind("unix/", 0) == 0)
      address_ += (address_.empty() ? "" : ",") + name;
  }
  if (address_.empty()) error_ = "no local transport to listen on";
}

TestSessionManager::~TestSessionManager() {
  while (!clients_.empty()) Drop(clients_.back().ice);
  // Null when listening failed.
  if (listeners_) IceFreeListenObjs(listenCount_, listeners_);
  g_manager = nullptr;
}

TestSessionManager::Client* TestSessionManager::Find(SmsConn sms) {
  // Null for a connection that libSM has not yet paired through NewClient.
  for (Client& client : clients_)
    if (client.sms == sms) return &client;
  return nullptr;
}

void TestSessionManager::Drop(IceConn ice) {
  const auto at = std::find_if(clients_.begin(), clients_.end(),
                               [ice](const Client& client) { return client.ice == ice; });
  // An unknown connection is left alone, so dropping one twice does nothing.
  if (at == clients_.end()) return;
  if (at->sms) SmsCleanUp(at->sms);
  clients_.erase(at);
  // Without negotiation the close does not wait for the peer to agree.
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
}

Status SessionManagerCallbacks::NewClient(SmsConn sms, SmPointer, unsigned long* mask,
                                          SmsCallbacks* callbacks, char**) {
  TestSessionManager* self = g_manager;
  if (!self) return 0;
  TestSessionManager::Client* client = nullptr;
  for (TestSessionManager::Client& known : self->clients_)
    if (known.ice == SmsGetIceConnection(sms)) client = &known;
  // Refuses a client whose ICE connection Serve did not accept into clients_.
  if (!client) return 0;
  client->sms = sms;
  *mask = ~0UL;
  callbacks->register_client = {[](SmsConn c, SmPointer, char* previous) -> Status {
                                  // Reuses the ID the client brings back; otherwise a new one is
                                  // made. Either string is freed after the reply.
                                  char* id = previous ? previous : SmsGenerateClientID(c);
                                  const Status ok = SmsRegisterClientReply(c, id);
                                  std::free(id);
                                  g_manager->heard_.push_back("registered");
                                  return ok;
                                },
                                nullptr};
  callbacks->interact_request = {[](SmsConn c, SmPointer, int) {
                                   g_manager->heard_.push_back("interact request");
                                   // Interaction is granted at once, so the client's prompt can
                                   // show.
                                   SmsInteract(c);
                                 },
                                 nullptr};
  callbacks->interact_done = {
      [](SmsConn, SmPointer, Bool cancel) {
        g_manager->heard_.push_back(cancel ? "interact done, cancel" : "interact done");
        // Every paired client is told, including the one that cancelled.
        if (cancel)
          for (const auto& each : g_manager->clients_)
            if (each.sms) SmsShutdownCancelled(each.sms);
      },
      nullptr};
  callbacks->save_yourself_request = {[](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {},
                                      nullptr};
  // Phase 2 is granted at once.
  callbacks->save_yourself_phase2_request = {[](SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); },
                                             nullptr};
  callbacks->save_yourself_done = {
      [](SmsConn, SmPointer, Bool success) {
        g_manager->heard_.push_back(success ? "save done" : "save failed");
      },
      nullptr};
  callbacks->close_connection = {[](SmsConn c, SmPointer, int count, char** reasons) {
                                   SmFreeReasons(count, reasons);
                                   g_manager->heard_.push_back("closed");
                                   // Dropping inside the callback is why Serve checks each ready
                                   // connection is still known.
                                   if (auto* gone = g_manager->Find(c)) g_manager->Drop(gone->ice);
                                 },
                                 nullptr};
  // Properties are freed and not kept, so get_properties always answers with none.
  callbacks->set_properties = {[](SmsConn, SmPointer, int count, SmProp** properties) {
                                 for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
                                 std::free(properties);
                               },
                               nullptr};
  callbacks->delete_properties = {[](SmsConn, SmPointer, int count, char** names) {
                                    for (int i = 0; i < count; ++i) std::free(names[i]);
                                    std::free(names);
                                  },
                                  nullptr};
  callbacks->get_properties = {[](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); },
                               nullptr};
  return 1;
}

void TestSessionManager::Serve(int ms) {
  std::vector<pollfd> fds;
  for (int i = 0; i < listenCount_; ++i)
    fds.push_back({IceGetListenConnectionNumber(listeners_[i]), POLLIN, 0});
  // Listeners come first, then clients in clients_ order, so index i minus listenCount_ is the
  // client's place.
  for (const Client& client : clients_) fds.push_back({IceConnectionNumber(client.ice), POLLIN, 0});
  if (poll(fds.data(), fds.size(), ms) <= 0) return;
  // Connections are collected before any is processed, because a callback may erase clients and
  // shift the vector.
  std::vector<IceConn> ready;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (!fds[i].revents) continue;
    if (i < std::size_t(listenCount_)) {
      IceAcceptStatus status;
      // A connection accepted here is not in this pass's poll list, so it is read from the next
      // Serve on.
      if (IceConn ice = IceAcceptConnection(listeners_[i], &status)) clients_.push_back({ice});
    } else {
      ready.push_back(clients_[i - std::size_t(listenCount_)].ice);
    }
  }
  for (IceConn ice : ready) {
    const bool known = std::any_of(clients_.begin(), clients_.end(),
                                   [ice](const Client& client) { return client.ice == ice; });
    if (!known) continue;  // dropped by a callback of an earlier one
    const IceProcessMessagesStatus status = IceProcessMessages(ice, nullptr, nullptr);
    if (status == IceProcessMessagesIOError) {
      heard_.push_back("closed");
      Drop(ice);
    } else if (status == IceProcessMessagesConnectionClosed) {
      // libICE has already closed this one, so it is only forgotten, not closed again.
      clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                    [ice](const Client& client) { return client.ice == ice; }),
                     clients_.end());
    }
  }
}

void TestSessionManager::SaveYourself(bool mayAsk) {
  for (const Client& client : clients_)
    if (client.sms)
      SmsSaveYourself(client.sms, SmSaveBoth, True,
                      mayAsk ? SmInteractStyleAny : SmInteractStyleNone, False);
}

void TestSessionManager::Die() {
  for (const Client& client : clients_)
    if (client.sms) SmsDie(client.sms);
}
