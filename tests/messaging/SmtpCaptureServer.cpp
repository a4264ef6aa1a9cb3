/*
 * Runs a Python SMTP server as a child process and reads back the mails it stored. The constructor
 * spawns the script and learns the port from its first line of output; the destructor closes the
 * child's input and waits for it to end. Mails are .eml files in a folder, and a second script
 * turns each into a tab-separated summary plus one or two files per part, from which a ParsedMail
 * is filled. The fixture at the end points the program's SMTP port at the server and stops it
 * before the base class is torn down.
 */
#include "messaging/SmtpCaptureServer.h"

#include <chrono>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/Globals.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "support/TestSupport.h"

extern char** environ;

namespace kalvo::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::string Script(const char* name) {
  return std::string(KALVO_SOURCE_DIR) + "/tests/messaging/" + name;
}

}  // namespace

SmtpCaptureServer::SmtpCaptureServer(
    const std::string& folder, const std::vector<std::pair<std::string, std::string>>& mailboxes,
    bool requireStartTls)
    : folder_(folder) {
  int in[2], out[2];
  // Close-on-exec keeps these descriptors out of the child, which gets only the copies made as 0
  // and 1. If it inherited the writing end of its own input, it would never see that input end.
  if (::pipe2(in, O_CLOEXEC) != 0) return;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    // The port stays 0 on an early return, so Running() is false.
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::string script = Script("smtp_capture_server.py");
  std::vector<std::string> words = {kPython, script, folder_};
  for (const auto& [address, maildir] : mailboxes) words.push_back(address + "=" + maildir);
  if (requireStartTls) words.push_back("--require-starttls");
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must not change until the spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // posix_spawn returns its error and leaves the pid undefined then; -1 makes the wait below and
  // the destructor skip the child.
  if (::posix_spawn(&pid_, kPython, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // Kept open for the life of the object, as closing it is what asks the child to stop.
  toChild_ = in[1];
  // The server prints its port once it listens; give it a bounded time to start.
  std::string line;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pid_ > 0 && line.find('\n') == std::string::npos &&
         std::chrono::steady_clock::now() < until) {
    pollfd p{out[0], POLLIN, 0};
    // Short waits let the loop look at its deadline ten times a second, and an interrupted poll
    // just tries again.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[64];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    // End of output without a full line means that the child has given up.
    if (n <= 0) break;
    line.append(buf, size_t(n));
  }
  ::close(out[0]);
  // Text without a number gives 0, which counts as not running.
  port_ = std::atoi(line.c_str());
}

SmtpCaptureServer::~SmtpCaptureServer() {
  if (toChild_ >= 0) ::close(toChild_);
  if (pid_ <= 0) return;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status;
  // Waiting also collects the child, so no zombie is left. After five seconds it is killed, so a
  // stuck server cannot hang the tests.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string> SmtpCaptureServer::Mails() const {
  std::vector<std::string> mails;
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    if (e.path().extension() == ".eml") mails.push_back(e.path().string());
  // A directory is listed in no particular order, so the order of the mails rests on their file
  // names.
  std::sort(mails.begin(), mails.end());
  return mails;
}

// The name must match in case, and the first of several equal headers wins. A missing header looks
// the same as an empty one.
std::string ParsedMail::Header(const std::string& name) const {
  for (const auto& [n, v] : headers)
    if (n == name) return v;
  return {};
}

ParsedMail ParseReceivedMail(const std::string& mailPath, const std::string& outFolder) {
  ParsedMail mail;
  std::filesystem::create_directories(outFolder);
  ProcessResult r = RunProcess(kPython, {Script("parse_mail.py"), mailPath, outFolder}, 30000);
  // A mail that could not be read comes back with ok false and defects -1.
  if (!r.started || r.exitCode != 0) return mail;
  auto summary = ReadFileBytes(outFolder + "/summary.txt");
  if (!summary) return mail;
  for (const std::string& line : SplitLines(*summary)) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      // Empty fields are kept, so "a", nothing and "b" give three. Even an empty line yields one
      // field, which makes f[0] valid below.
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (f[0] == "header" && f.size() >= 3) mail.headers.emplace_back(f[1], f[2]);
    if (f[0] == "date" && f.size() >= 2) mail.dateIso = f[1];
    if (f[0] == "envelope-to" && f.size() >= 2) mail.envelopeTo.push_back(f[1]);
    if (f[0] == "defects" && f.size() >= 2) mail.defects = std::atoi(f[1].c_str());
    if (f[0] == "part" && f.size() >= 6) {
      ParsedPart p{f[2], f[3], f[4], f[5], {}, {}};
      // The second field is the part's number and names its files, such as part0.bin.
      std::string base = outFolder + "/part" + f[1];
      p.bytes = ReadFileBytes(base + ".bin").value_or("");
      p.text = ReadFileBytes(base + ".txt").value_or("");
      mail.parts.push_back(p);
    }
  }
  mail.ok = true;
  return mail;
}

void SmtpServerTest::SetUp() {
  KalvoTest::SetUp();
  std::filesystem::create_directories(Dir().File("received"));
  server_ = std::make_unique<SmtpCaptureServer>(Dir().File("received"));
  // A failure here makes GoogleTest skip the test body, while TearDown still runs.
  ASSERT_TRUE(server_->Running()) << "the SMTP server (python3-aiosmtpd) did not start";
  Paths().smtpPort = server_->Port();
}

void SmtpServerTest::TearDown() {
  server_.reset();
  KalvoTest::TearDown();
}

std::vector<ParsedMail> ParseReceivedMails(const SmtpCaptureServer& server,
                                           const std::string& outFolder) {
  std::vector<ParsedMail> mails;
  const std::vector<std::string> paths = server.Mails();
  for (size_t i = 0; i < paths.size(); ++i)
    mails.push_back(ParseReceivedMail(paths[i], outFolder + std::to_string(i)));
  return mails;
}

std::string FirstPartText(const ParsedMail& mail) {
  // Converts the raw bytes as Windows-1252, whatever charset the part names.
  return mail.parts.empty() ? std::string() : Cp1252ToUtf8(mail.parts[0].bytes);
}

}  // namespace kalvo::test
