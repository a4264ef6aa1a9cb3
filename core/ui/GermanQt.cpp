#include "core/ui/GermanQt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace kalvo {
namespace {

// qt_de pulls in qtbase_de and the other modules' catalogues; the web engine has its own.
const char* const kCatalogues[] = {"qt_de", "qtwebengine_de"};

// Beside the program first, then Qt's own folder.
QStringList Folders() {
  return {QCoreApplication::applicationDirPath() + "/translations",
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString FolderFound() {
  for (const QString& folder : Folders())
    if (QFileInfo::exists(folder + "/qt_de.qm")) return folder;
  return {};
}

}  // namespace

bool InstallGermanQt() {
  // Austrian German unless the desktop already chose a German of its own.
  if (QLocale::system().language() != QLocale::German)
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
  const QString folder = FolderFound();
  if (folder.isEmpty()) return false;
  bool loaded = false;
  for (const char* name : kCatalogues) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QString::fromLatin1(name), folder) &&
        QCoreApplication::installTranslator(translator)) {
      loaded = true;
    } else {
      delete translator;
    }
  }
  return loaded;
}

}  // namespace kalvo
