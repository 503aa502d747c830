#include "platform/window/WindowServices.h"

#include "platform/services/DocumentOpener.h"
#include "platform/window/DispatchGuard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <utility>

namespace {

// Watches a started opener's report from the event loop and runs `failed`
// when it tells of a failure; a report that the opener runs on, or has
// succeeded, ends the watch without a word. It belongs to the application
// object: when the program ends first its report is closed unread, and the
// watcher, finding nobody to tell, ends too.
class OpenerWatch final : public QSocketNotifier {
 public:
  OpenerWatch(services::OpenerReport report, std::function<void()> failed)
      : QSocketNotifier(report.Descriptor(), QSocketNotifier::Read, QCoreApplication::instance()),
        report_(std::move(report)),
        failed_(std::move(failed)) {
    connect(this, &QSocketNotifier::activated, this, [this] { Arrived(); });
  }

 private:
  void Arrived() {
    const services::OpenerEnd end = report_.Read();
    if (end == services::OpenerEnd::Running) return;
    setEnabled(false);
    // Gone once the loop is back from here: the box below runs a loop of
    // its own, inside this handler.
    deleteLater();
    if (end == services::OpenerEnd::Failed) DispatchGuard::RunGuarded(std::exchange(failed_, {}));
  }

  services::OpenerReport report_;
  std::function<void()> failed_;
};

}  // namespace

bool WindowServices::OpenDocument(const std::string& path, const std::string& folder,
                                  std::function<void()> failed) {
  std::optional<services::OpenerReport> report = services::StartOpener(path, folder, openerWindow_);
  if (!report) return false;
  if (failed && QCoreApplication::instance())
    new OpenerWatch(std::move(*report), std::move(failed));  // the application owns it
  return true;
}
