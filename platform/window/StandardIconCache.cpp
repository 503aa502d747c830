/*
 * A proxy style that memoises option-less standard icons by kind, and a function that wraps the
 * current application style in it once.
 */
#include "platform/window/StandardIconCache.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>

#include <map>

namespace {

class StandardIconCache final : public QProxyStyle {
 public:
  explicit StandardIconCache(const QString& base) : QProxyStyle(base) {}

  // Icons asked for without an option depend on the icon's kind alone.
  QIcon standardIcon(StandardPixmap kind, const QStyleOption* option,
                     const QWidget* widget) const override {
    // An option can change the icon, so calls that pass one are not cached.
    if (option) return QProxyStyle::standardIcon(kind, option, widget);
    auto found = icons_.find(kind);
    if (found == icons_.end())
      found = icons_.emplace(kind, QProxyStyle::standardIcon(kind, nullptr, widget)).first;
    return found->second;
  }

 private:
  mutable std::map<StandardPixmap, QIcon> icons_;
};

}  // namespace

void InstallStandardIconCache() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QStyle* current = QApplication::style();
  // A second call finds the wrapper already in place and does not wrap it again.
  if (dynamic_cast<StandardIconCache*>(current)) return;
  QApplication::setStyle(new StandardIconCache(current->name()));
}
