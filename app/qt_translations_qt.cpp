#include "app/qt_translations_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/shared_state.h"

namespace nuvel {

QtHebrewInterface::QtHebrewInterface(QObject* owner) : QObject(owner) {
  // Dates, sizes and the kinds of files (Qt names them in the default
  // locale's language) read as a Hebrew user writes them.
  QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
  auto* translator = new QTranslator(this);
  const bool found =
      translator->load(QStringLiteral("qtbase_he"), QString::fromStdString(ProgPath) + QStringLiteral("translations")) ||
      translator->load(QStringLiteral("qtbase_he"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (!found) {
    delete translator;
    return;
  }
  // With Qt's Hebrew texts the whole interface reads right to left.
  QCoreApplication::installTranslator(translator);
  translator_ = translator;
}

QtHebrewInterface::~QtHebrewInterface() {
  if (translator_) QCoreApplication::removeTranslator(translator_);
  QLocale::setDefault(previous_);
}

}  // namespace nuvel
