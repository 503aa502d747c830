/*
 * Keeps at most one Qt translator installed for Qt's own texts. Each call removes the previous
 * translator before it may install the Simplified Chinese one.
 */
#include "shell/base/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace shell {

namespace {
// The one translator of Qt's texts installed now; none while in English.
std::unique_ptr<QTranslator>& Installed() {
  // The function-local static keeps the translator alive between calls, for as long as Qt holds a
  // pointer to it.
  static std::unique_ptr<QTranslator> translator;
  return translator;
}
}  // namespace

void UseQtTranslations(bool chinese) {
  // Without an application instance nothing changes, and any translator already installed stays in
  // place.
  if (!QCoreApplication::instance()) return;
  std::unique_ptr<QTranslator>& installed = Installed();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (!chinese) return;
  auto translator = std::make_unique<QTranslator>();
  // If loading fails, no translator remains installed and Qt falls back to English.
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
}

}  // namespace shell
