#include "updater/UpdateInstall.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "updater/ArchiveChecksum.h"
#include "updater/FileReplacement.h"

namespace kalvoupd {
namespace {

const char kNotTransferred[] = "Updatedatei wurde nicht übertragen!";

const std::pair<InstallOutcome, const char*> kMessages[] = {
    {InstallOutcome::Installed, "Das Update wurde korrekt eingespielt!"},
    {InstallOutcome::ChecksumMissing,
     "Die Prüfsumme des Updates konnte nicht geladen werden. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::ChecksumMismatch,
     "Die Prüfsumme des Updates stimmt nicht. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::UnzipNotStarted,
     "Das Programm 'unzip' konnte nicht gestartet werden. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::NotUnpacked, kNotTransferred},
    {InstallOutcome::NoProgramFile, kNotTransferred},
};

InstallResult Result(InstallOutcome outcome) {
  for (const auto& [o, text] : kMessages)
    if (o == outcome) return {outcome, text};
  return {outcome, {}};
}

// The entries named like the program: the exact name first, then the name in any case.
QStringList ProgramFilesIn(const QDir& folder) {
  QStringList exact, other;
  const QStringList names =
      folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
  for (const QString& name : names) {
    if (name == kProgramFileName)
      exact << folder.filePath(name);
    else if (name.compare(kProgramFileName, Qt::CaseInsensitive) == 0)
      other << folder.filePath(name);
  }
  return exact + other;
}

bool IsRegularFile(const QString& path, long long* size) {
  struct stat st;
  if (::lstat(path.toLocal8Bit().constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = st.st_size;
  return true;
}

}  // namespace

int UnpackArchive(const std::string& unzipProgram, const std::string& archive,
                  const std::string& folder) {
  QProcess unzip;
  unzip.setProgram(QString::fromStdString(unzipProgram));
  // Absolute paths: an archive named like an option stays an archive.
  unzip.setArguments({"-o", QFileInfo(QString::fromStdString(archive)).absoluteFilePath(), "-d",
                      QFileInfo(QString::fromStdString(folder)).absoluteFilePath() + "/"});
  unzip.setStandardInputFile(QProcess::nullDevice());
  unzip.setStandardOutputFile(QProcess::nullDevice());
  unzip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // A session of its own and no terminal: unzip never stops to ask for a password.
  unzip.setChildProcessModifier([] { ::setsid(); });
  unzip.start();
  if (!unzip.waitForStarted(-1)) return kUnzipNotStarted;
  if (!unzip.waitForFinished(-1) || unzip.exitStatus() != QProcess::NormalExit)
    return kUnzipCrashed;
  return unzip.exitCode();
}

InstallResult InstallUpdate(const InstallRequest& request) {
  if (!request.overHttps) {
    auto published = request.publishedChecksum
                         ? ParsePublishedChecksum(*request.publishedChecksum)
                         : std::nullopt;
    if (!published) return Result(InstallOutcome::ChecksumMissing);
    if (FileSha256(request.archivePath) != published)
      return Result(InstallOutcome::ChecksumMismatch);
  }
  QFileInfo archive(QString::fromStdString(request.archivePath));
  QDir folder = archive.absoluteDir();
  // A program left from an earlier update must not pass for the one in this archive.
  for (const QString& stale : ProgramFilesIn(folder)) QFile::remove(stale);

  int code = UnpackArchive(request.unzipProgram, request.archivePath,
                           folder.absolutePath().toStdString());
  if (code == kUnzipNotStarted) return Result(InstallOutcome::UnzipNotStarted);
  // 1 is a warning (a name it had to change, such as "../x"): the rest is unpacked.
  if (code < 0 || code > 1) return Result(InstallOutcome::NotUnpacked);

  QStringList programs = ProgramFilesIn(folder);
  long long size = 0;
  if (programs.isEmpty() || !IsRegularFile(programs.front(), &size))
    return Result(InstallOutcome::NoProgramFile);
  if (size <= kMinimumProgramSize) return Result(InstallOutcome::TooSmall);
  if (!ReplaceFileFrom(programs.front().toStdString(), request.programPath, 0755))
    return Result(InstallOutcome::NotReplaced);
  QFile::remove(archive.absoluteFilePath());
  return Result(InstallOutcome::Installed);
}

}  // namespace kalvoupd
