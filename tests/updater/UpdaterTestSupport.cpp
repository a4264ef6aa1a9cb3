/*
 * Builds the surroundings for the updater tests: a folder tree with an installed program, a local
 * web server, zip archives and a certificate. The server, the archives and the certificate come
 * from child processes, whose failure shows as a false result or as Started() being false, so
 * tests must check it. FilesBelow and World() turn a folder tree into a map, which lets a test
 * compare its state before and after a run with one equality.
 */
#include "UpdaterTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "updater/ArchiveChecksum.h"

namespace fs = std::filesystem;

namespace kalvoupd::test {
namespace {

// Debian's, as packages.txt lists it.
constexpr const char* kPython = "/usr/bin/python3";

std::string Script(const char* name) {
  return std::string(KALVO_SOURCE_DIR) + "/tests/updater/" + name;
}

}  // namespace

void UpdateWorld::SetUp() {
  WriteAll(Program(), kOldProgram, 0750);
  EmptyUpdateFolder();
}

void UpdateWorld::EmptyUpdateFolder() const {
  fs::remove_all(Update());
  fs::create_directories(Update());
}

// Taken by value so that the update folder can be added; the entries are relative to dir_.
std::map<std::string, std::string> UpdateWorld::World(std::vector<std::string> leaveOut) const {
  leaveOut.push_back("data/Update");
  return FilesBelow(dir_.Path(), leaveOut);
}

UpdateServer::UpdateServer(const std::string& root, const std::string& witnessFrom,
                           const std::string& witnessTo,
                           const std::pair<std::string, std::string>& tls)
    : log_(root + "/.requests") {
  QStringList args{QString::fromStdString(Script("update_server.py")), "--root",
                   QString::fromStdString(root), "--log", QString::fromStdString(log_)};
  if (!witnessFrom.empty())
    args << "--witness" << QString::fromStdString(witnessFrom)
         << QString::fromStdString(witnessTo);
  if (!tls.first.empty()) {
    args << "--tls" << QString::fromStdString(tls.first) << QString::fromStdString(tls.second);
    scheme_ = "https";
  }
  // Only the error channel is passed on; standard output stays readable here because the server
  // reports its port there.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(kPython, args);
  if (!process_.waitForStarted(10000)) return;
  // Waits for a whole line, since half a port number would still parse. A timeout or the server's
  // exit ends the loop; toInt then gives 0 for an empty line, and Started() is false.
  while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
  }
  port_ = process_.readLine().trimmed().toInt();
}

UpdateServer::~UpdateServer() {
  // kill() only sends the signal; the wait lets the process end before the QProcess is destroyed.
  process_.kill();
  process_.waitForFinished(5000);
}

std::string UpdateServer::Url(const std::string& path) const {
  return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> UpdateServer::Requests() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(log_));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool MakeZip(const std::string& path, const std::vector<std::string>& members) {
  QStringList args{QString::fromStdString(Script("make_zip.py")), QString::fromStdString(path)};
  // Arguments go to the script without a shell, so the ">" in "NAME->TARGET" needs no quoting.
  for (const auto& m : members) args << QString::fromStdString(m);
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(kPython, args);
  // waitForFinished is also false when Python could not start or takes over 30 seconds.
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool MakeCertificate(const std::string& folder) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setStandardOutputFile(QProcess::nullDevice());
  // The address is given as a subjectAltName because TLS clients match an IP address against that
  // entry. -nodes leaves the key without a passphrase, so nothing prompts for one.
  p.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                      QString::fromStdString(folder + "/key.pem"), "-out",
                      QString::fromStdString(folder + "/cert.pem")});
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void PublishChecksum(const std::string& path) {
  WriteAll(path + ".sha256",
           FileSha256(path).value_or("") + "  " + fs::path(path).filename().string() + "\n");
}

std::map<std::string, std::string> FilesBelow(const std::string& folder,
                                              const std::vector<std::string>& leaveOut) {
  std::map<std::string, std::string> files;
  // With the error code, a folder that does not exist gives an empty map instead of an exception.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::end(it);
       it.increment(ec)) {
    std::string rel = fs::relative(it->path(), folder).string();
    bool skip = false;
    // The added slash keeps the match to whole names: "data/Update" covers "data/Update/x" but not
    // "data/Update2".
    for (const auto& l : leaveOut) skip = skip || rel == l || rel.rfind(l + "/", 0) == 0;
    if (skip) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    // Links are tested first because is_regular_file follows them and would list the target's
    // bytes.
    if (it->is_symlink())
      files[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file())
      files[rel] = ReadAll(it->path().string());
  }
  return files;
}

// A file that cannot be opened reads as empty, so check existence separately where the difference
// matters.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes, int mode) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // mode is set. The explicit chmod makes the mode independent of the umask.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ::chmod(path.c_str(), mode_t(mode));
}

int ModeOf(const std::string& path) {
  struct stat st;
  // The mask drops the file type bits; -1 for a failed stat equals no real mode.
  return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace kalvoupd::test
