/*
 * Holds the VISA layer's process-wide settings. The usbtmc system is guarded by a mutex and is
 * created on the first Get when none was set. The other three are atomic numbers where 0 means the
 * standard value. Defaults are applied when a value is read, never stored, so setting nullptr or 0
 * restores the default on the next Get.
 */
#include "platform/visa/VisaConfig.h"

#include <atomic>
#include <mutex>

namespace visa {
namespace {

std::mutex g_lock;
std::shared_ptr<IUsbtmcSystem> g_usbtmc;
std::atomic<std::uint16_t> g_portmapperPort{0};
std::atomic<std::uint32_t> g_openTimeoutMs{0};
std::atomic<std::uint32_t> g_replySlackMs{0};

constexpr std::uint16_t kStandardPortmapperPort = 111;
constexpr std::uint32_t kStandardOpenTimeoutMs = 3000;
constexpr std::uint32_t kStandardReplySlackMs = 5000;

}  // namespace

void SetUsbtmcSystem(std::shared_ptr<IUsbtmcSystem> system) {
  std::lock_guard guard(g_lock);
  g_usbtmc = std::move(system);
}

std::shared_ptr<IUsbtmcSystem> GetUsbtmcSystem() {
  std::lock_guard guard(g_lock);
  // Created while the lock is held, so concurrent first calls share one system instead of each
  // making its own.
  if (!g_usbtmc) g_usbtmc = MakeLinuxUsbtmcSystem();
  return g_usbtmc;
}

void SetPortmapperPort(std::uint16_t port) { g_portmapperPort = port; }

std::uint16_t GetPortmapperPort() {
  std::uint16_t port = g_portmapperPort;
  return port ? port : kStandardPortmapperPort;
}

void SetOpenTimeoutMs(std::uint32_t ms) { g_openTimeoutMs = ms; }

std::uint32_t GetOpenTimeoutMs() {
  std::uint32_t ms = g_openTimeoutMs;
  return ms ? ms : kStandardOpenTimeoutMs;
}

void SetReplySlackMs(std::uint32_t ms) { g_replySlackMs = ms; }

std::uint32_t GetReplySlackMs() {
  std::uint32_t ms = g_replySlackMs;
  return ms ? ms : kStandardReplySlackMs;
}

}  // namespace visa
