#include "updater/UpdateInstall.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "updater/ArchiveChecksum.h"
#include "updater/FileReplacement.h"
#include "updater/MemberMoves.h"
#include "updater/ZipDirectory.h"

namespace kalvoupd {
namespace {

namespace fs = std::filesystem;

const char kNotTransferred[] = "Updatedatei wurde nicht übertragen!";

// How often a running unzip is checked against the bound.
constexpr int kUnpackWatchMs = 100;

const std::pair<InstallOutcome, const char*> kMessages[] = {
    {InstallOutcome::Installed, "Das Update wurde korrekt eingespielt!"},
    {InstallOutcome::ChecksumMissing,
     "Die Prüfsumme des Updates konnte nicht geladen werden. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::ChecksumMismatch,
     "Die Prüfsumme des Updates stimmt nicht. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::UnzipNotStarted,
     "Das Programm 'unzip' konnte nicht gestartet werden. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::TooLarge,
     "Das Update-Archiv ist ausgepackt zu groß. Das Update wurde nicht eingespielt!"},
    {InstallOutcome::NoFolder,
     "Für das Auspacken des Updates konnte kein Ordner angelegt werden. Das Update wurde nicht "
     "eingespielt!"},
    {InstallOutcome::NotUnpacked,
     "Das Update-Archiv ist beschädigt und konnte nicht ausgepackt werden. Das Update wurde nicht "
     "eingespielt!"},
    {InstallOutcome::NoProgramFile, kNotTransferred},
    {InstallOutcome::TooSmall,
     "Die Programmdatei im Update ist zu klein (höchstens 710000 Bytes) und ist kein "
     "Kalvento-Programm. Das Update wurde nicht eingespielt!"},
};

InstallResult Result(InstallOutcome outcome) {
  for (const auto& [o, text] : kMessages)
    if (o == outcome) return {outcome, text};
  return {outcome, {}};
}

// The refusals that name a file.
InstallResult MembersNotMoved(const std::string& blocker) {
  return {InstallOutcome::MembersNotMoved,
          "Die Datei oder der Ordner '" + blocker +
              "' des Updates kann nicht in den Zielordner gelegt werden. Das Update wurde nicht "
              "eingespielt!"};
}

InstallResult NotReplaced(const std::string& program) {
  return {InstallOutcome::NotReplaced, "Das installierte Programm '" + program +
                                           "' konnte nicht ersetzt werden. Das Update wurde "
                                           "nicht eingespielt!"};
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

// The bytes of the plain files below folder.
long long FolderBytes(const fs::path& folder) {
  long long total = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError))
      total += static_cast<long long>(it->file_size(sizeError));
  }
  return total;
}

// Links (and anything else that is no plain file or folder) do not leave the fresh folder: a
// link could point the next step, or a later one, anywhere.
void RemoveSpecialEntries(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> doomed;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_symlink(st) || (!fs::is_regular_file(st) && !fs::is_directory(st)))
      doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) fs::remove(p, ec);
}

// A fresh folder beside the archive (the same file system, so a rename moves its members).
std::optional<fs::path> MakeFreshFolder(const QDir& beside, const char* pattern = ".kalvoupd-XXXXXX") {
  std::string path = beside.filePath(pattern).toStdString();
  if (!::mkdtemp(path.data())) return std::nullopt;
  return fs::path(path);
}

InstallResult Unpacked(const InstallRequest& request, const fs::path& fresh, const QDir& folder) {
  std::optional<ZipDirectory> listing = ReadZipDirectory(request.archivePath);
  if (!listing) return Result(InstallOutcome::NotUnpacked);
  if (listing->entries > kMaxArchiveEntries ||
      listing->unpackedBytes > static_cast<unsigned long long>(request.maxUnpackedBytes))
    return Result(InstallOutcome::TooLarge);
  int code = UnpackArchive(request.unzipProgram, request.archivePath, fresh.string(),
                           request.maxUnpackedBytes);
  if (code == kUnzipNotStarted) return Result(InstallOutcome::UnzipNotStarted);
  // A directory that gives its sizes too small is found out while unzip writes.
  if (code == kUnzipTooLarge) return Result(InstallOutcome::TooLarge);
  // 1 is a warning (a name it had to change, such as "../x"): the rest is unpacked.
  if (code < 0 || code > 1) return Result(InstallOutcome::NotUnpacked);
  RemoveSpecialEntries(fresh);

  QStringList programs = ProgramFilesIn(QDir(QString::fromStdString(fresh.string())));
  long long size = 0;
  if (programs.isEmpty() || !IsRegularFile(programs.front(), &size))
    return Result(InstallOutcome::NoProgramFile);
  if (size <= kMinimumProgramSize) return Result(InstallOutcome::TooSmall);
  // The members and the program go in together: a program that cannot be replaced takes the
  // members back out.
  std::optional<fs::path> aside = MakeFreshFolder(folder, ".kalvoupd-alt-XXXXXX");
  if (!aside) return Result(InstallOutcome::NoFolder);
  InstallResult result = Result(InstallOutcome::Installed);
  {
    MemberMoves members(fresh, folder.absolutePath().toStdString(), *aside);
    if (!members.Move())
      result = MembersNotMoved(members.Blocker());
    else if (!ReplaceFileFrom(programs.front().toStdString(), request.programPath, 0755))
      result = NotReplaced(request.programPath);
    else
      members.Commit();
  }
  std::error_code ec;
  fs::remove_all(*aside, ec);
  return result;
}

}  // namespace

int UnpackArchive(const std::string& unzipProgram, const std::string& archive,
                  const std::string& folder, long long maxBytes) {
  QProcess unzip;
  unzip.setProgram(QString::fromStdString(unzipProgram));
  // Absolute paths: an archive named like an option stays an archive.
  unzip.setArguments({"-o", QFileInfo(QString::fromStdString(archive)).absoluteFilePath(), "-d",
                      QFileInfo(QString::fromStdString(folder)).absoluteFilePath() + "/"});
  unzip.setStandardInputFile(QProcess::nullDevice());
  unzip.setStandardOutputFile(QProcess::nullDevice());
  unzip.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // A session of its own and no terminal: unzip never stops to ask for a password. No file it
  // writes grows past the bound, whatever the archive claims.
  const rlim_t fileLimit = rlim_t(maxBytes) + 1;
  unzip.setChildProcessModifier([fileLimit] {
    ::setsid();
    struct rlimit limit = {fileLimit, fileLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  unzip.start();
  if (!unzip.waitForStarted(-1)) return kUnzipNotStarted;
  // All members together are bounded too: unzip is watched while it writes.
  while (!unzip.waitForFinished(kUnpackWatchMs)) {
    if (unzip.state() == QProcess::NotRunning) break;
    if (FolderBytes(folder) > maxBytes) {
      unzip.kill();
      unzip.waitForFinished(-1);
      return kUnzipTooLarge;
    }
  }
  if (FolderBytes(folder) > maxBytes) return kUnzipTooLarge;
  if (unzip.exitStatus() != QProcess::NormalExit) return kUnzipCrashed;
  return unzip.exitCode();
}

InstallResult InstallUpdate(const InstallRequest& request) {
  InstallResult result = Result(InstallOutcome::NoFolder);
  const QFileInfo archive(QString::fromStdString(request.archivePath));
  std::optional<std::string> published;
  if (!request.overHttps && request.publishedChecksum)
    published = ParsePublishedChecksum(*request.publishedChecksum);
  if (!request.overHttps && !published) {
    result = Result(InstallOutcome::ChecksumMissing);
  } else if (!request.overHttps && FileSha256(request.archivePath) != published) {
    result = Result(InstallOutcome::ChecksumMismatch);
  } else {
    QDir folder = archive.absoluteDir();
    if (std::optional<fs::path> fresh = MakeFreshFolder(folder)) {
      result = Unpacked(request, *fresh, folder);
      std::error_code ec;
      fs::remove_all(*fresh, ec);
    }
  }
  // Installed or refused, the archive has done its work: a refused one left there would pass
  // for an update still to come.
  QFile::remove(archive.absoluteFilePath());
  return result;
}

}  // namespace kalvoupd
