/*
 * Copies a font file from the current folder into the user's font folder and makes it available at
 * once. It copies only while the target does not exist, so later calls return NotNeeded.
 */
#include "printing/OcrFontInstall.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <system_error>

#include "core/FileHelpers.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace kalvo {

std::string InstalledCodeLineFontPath() {
  return EnsureTrailingSlash(Host::Current().homeFolder) + ".local/share/fonts/OCRB.TTF";
}

FontInstallResult InstallCodeLineFont() {
  const std::string source = "KALVO.HEX";
  const std::string target = InstalledCodeLineFontPath();
  // Without a home folder there is no usable target, which also counts as NotNeeded.
  if (Host::Current().homeFolder.empty() || !FileExists(source) || FileExists(target))
    return {};
  std::error_code ec;
  // A folder that cannot be made is not reported here; it shows up as the failed write below.
  std::filesystem::create_directories(FolderPart(target), ec);
  std::optional<std::string> bytes = ReadFileBytes(source);
  if (!bytes || !WriteFileAtomic(target, *bytes, 0644))
    return {FontInstall::Failed,
            Outcome::Failed(FailureKind::Device,
                            "Der Kodierzeilenfont konnte nicht installiert werden!")};
  // Programs started later find the font through fontconfig; this one is told directly.
  RunProcess("fc-cache", {FolderPart(target)}, 60000);
  // addApplicationFont needs a QGuiApplication; a run without one skips it and still counts as
  // installed.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QFontDatabase::addApplicationFont(QString::fromStdString(target));
  return {FontInstall::Installed, {}};
}

}  // namespace kalvo
