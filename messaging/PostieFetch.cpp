#include "messaging/PostieFetch.h"

#include <cctype>
#include <charconv>
#include <set>
#include <utility>

#include "messaging/MailSocket.h"
#include "messaging/MimeReader.h"
#include "messaging/Pop3.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// A message line longer than this is taken in pieces.
constexpr int kMessageLineMaximum = 65536;
// The file system takes 255 bytes a name, and staging puts a few around it; the end of a
// name (its extension and the transfer suffix) is kept when it is shortened.
constexpr size_t kAttachmentNameMaximum = 200;
constexpr size_t kAttachmentNameTail = 16;

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadNumber(const std::string& text, int& value) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return false;
  value = v;
  return true;
}

using R = PostieFetchRequest;
constexpr std::pair<const char*, std::string R::*> kTextOptions[] = {
    {"-host", &R::host},        {"-user", &R::user},
    {"-file", &R::textFile},    {"-log", &R::logFile},
    {"-extract", &R::extractFolder},
};

std::string R::*TextOption(const std::string& name) {
  for (const auto& [option, member] : kTextOptions)
    if (name == option) return member;
  return nullptr;
}

// Texts from the mail go into the log on one line each.
std::string LogText(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

enum class Retrieved { Whole, Failed, TooLarge };

// The message's lines up to the final ".", dot-stuffing undone; at most kMaxJobMailBytes of
// them, whatever size the server announced.
Retrieved RetrieveMessage(SocketLineBuffer& b, int message, std::string& raw) {
  if (!Pop3Command("RETR " + std::to_string(message), b, kPop3DefaultTimeoutSeconds, nullptr))
    return Retrieved::Failed;
  std::string line;
  while (SocketBufferReadLine(b, line, kMessageLineMaximum, kPop3DefaultTimeoutSeconds)) {
    if (line == ".") return Retrieved::Whole;
    const size_t stuffed = line.rfind("..", 0) == 0 ? 1 : 0;
    if (raw.size() + line.size() - stuffed + 2 > kMaxJobMailBytes) return Retrieved::TooLarge;
    raw.append(line, stuffed).append("\r\n");
  }
  return Retrieved::Failed;
}

}  // namespace

std::vector<std::string> BuildPostieFetchArguments(const PostieFetchRequest& r) {
  std::vector<std::string> args = {"-host:" + r.host};
  if (r.port != 110) args.push_back("-port:" + std::to_string(r.port));
  args.insert(args.end(), {"-user:" + r.user, "-passin", "-file:" + r.textFile,
                           "-log:" + r.logFile, "-msg:" + std::to_string(r.message),
                           "-extract:" + r.extractFolder, "-mdn", "1"});
  if (r.remove) args.push_back("-rm");
  return args;
}

bool IsPostieFetch(const std::vector<std::string>& args) {
  for (const std::string& word : args)
    if (Lower(word.substr(0, 6)) == "-user:") return true;
  return false;
}

bool ParsePostieFetchArguments(const std::vector<std::string>& args, PostieFetchRequest& r,
                               std::string& error) {
  r = PostieFetchRequest();
  bool passwordOnInput = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const size_t colon = word.find(':');
    const std::string name = Lower(word.substr(0, colon));
    const std::string value = colon == std::string::npos ? std::string() : word.substr(colon + 1);
    if (colon == std::string::npos) {
      if (name == "-passin") {
        passwordOnInput = true;
      } else if (name == "-rm") {
        r.remove = true;
      } else if (name == "-mdn" && i + 1 < args.size()) {
        // Messages per run: the text file holds one mail.
        if (args[++i] != "1") {
          error = "Only one message per run (-mdn 1)";
          return false;
        }
      } else {
        error = "Unknown option: " + word;
        return false;
      }
    } else if (name == "-pass") {
      error = "The password is read from standard input (-passin), never from the command line";
      return false;
    } else if (std::string PostieFetchRequest::*text = TextOption(name)) {
      r.*text = value;
    } else if (name == "-port" || name == "-msg") {
      int& target = name == "-port" ? r.port : r.message;
      if (!ReadNumber(value, target) || (name == "-port" && target > 65535)) {
        error = "Invalid number: " + word;
        return false;
      }
    } else {
      error = "Unknown option: " + word;
      return false;
    }
  }
  if (r.host.empty()) error = "No server given (-host:)";
  else if (r.user.empty()) error = "No mailbox user given (-user:)";
  else if (!passwordOnInput) error = "No password: give -passin and the password on standard input";
  else if (r.textFile.empty()) error = "No text file given (-file:)";
  else if (r.logFile.empty()) error = "No log file given (-log:)";
  else if (r.extractFolder.empty()) error = "No folder for the attachments given (-extract:)";
  return error.empty();
}

std::string SafeAttachmentName(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string clean;
  for (char c : base)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
  while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  while (!clean.empty() && clean.front() == ' ') clean.erase(0, 1);
  if (clean.empty() || clean == "." || clean == "..") return {};
  return clean;
}

std::string FittingAttachmentName(const std::string& name) {
  if (name.size() <= kAttachmentNameMaximum) return name;
  // Cut between characters, never inside one.
  size_t head = kAttachmentNameMaximum - kAttachmentNameTail - 1;
  while (head > 0 && Continuation(name[head])) --head;
  size_t tail = name.size() - kAttachmentNameTail;
  while (tail < name.size() && Continuation(name[tail])) ++tail;
  return name.substr(0, head) + "~" + name.substr(tail);
}

int RunPostieFetch(const PostieFetchRequest& r, const std::string& password, std::string& error) {
  std::vector<std::string> log;
  auto finish = [&](int code, const std::string& text) {
    error = text;
    if (!text.empty()) log.push_back("Error: " + text);
    if (log.empty() || log.front().rfind("S: ", 0) != 0) log.insert(log.begin(), "S: ");
    // The log is the detail behind code and error, which say what happened without it.
    static_cast<void>(WriteFileAtomic(r.logFile, Utf8ToCp1252(JoinLinesCrLf(log))));
    return code;
  };

  if (!SockInit(nullptr, nullptr, nullptr)) return finish(1, "Unable to start the sockets");
  struct Cleanup {
    ~Cleanup() { SockCleanup(); }
  } cleanup;
  std::unique_ptr<SocketLineBuffer> box =
      Pop3Connect(r.host, kPop3DefaultTimeoutSeconds, r.port, r.user, password);
  if (!box)
    return finish(1, "cannot login \"" + r.user + "\" to \"" + r.host + "\" on port " +
                         std::to_string(r.port));
  int count = 0, size = 0;
  if (!Pop3Stat(*box, count, size, kPop3DefaultTimeoutSeconds) || count < r.message) {
    Pop3Quit(kPop3DefaultTimeoutSeconds, std::move(box));
    return finish(3, "No message " + std::to_string(r.message) + " in the mailbox");
  }
  std::string raw;
  const Retrieved retrieved = RetrieveMessage(*box, r.message, raw);
  if (retrieved != Retrieved::Whole) {
    // The rest of a message too large is not waited for: the connection is dropped.
    if (retrieved == Retrieved::TooLarge) {
      SockClose(box->socket, true);
      return finish(5, "Message " + std::to_string(r.message) + " is larger than " +
                           std::to_string(kMaxJobMailBytes) + " bytes");
    }
    Pop3Quit(kPop3DefaultTimeoutSeconds, std::move(box));
    return finish(1, "Message " + std::to_string(r.message) + " could not be read");
  }
  const ReceivedMail mail = ReadReceivedMail(raw);
  log.push_back("S: " + LogText(mail.subject));
  log.push_back("Host: " + r.host + ":" + std::to_string(r.port) + " User: " + r.user);
  log.push_back("Message " + std::to_string(r.message) + " of " + std::to_string(count) + ", " +
                std::to_string(raw.size()) + " bytes");
  log.push_back("From: " + LogText(mail.from));

  const std::string folder = EnsureTrailingSlash(r.extractFolder);
  std::set<std::string> written;
  int skipped = 0, shortened = 0;
  for (const ReceivedAttachment& a : mail.attachments) {
    const std::string safe = SafeAttachmentName(a.name);
    // A name the file system cannot take would hold the mail in the mailbox for ever.
    const std::string name = FittingAttachmentName(safe);
    if (name != safe) ++shortened;
    // A name that is no file name, or one taken already, would overwrite what is there.
    if (name.empty() || !written.insert(name).second) {
      ++skipped;
      continue;
    }
    if (!WriteFileAtomic(folder + name, a.bytes)) {
      Pop3Quit(kPop3DefaultTimeoutSeconds, std::move(box));
      return finish(4, "Unable to write " + folder + name);
    }
  }
  log.push_back("Attachments: " + std::to_string(written.size()) +
                (skipped ? ", " + std::to_string(skipped) + " without a usable name left out"
                         : std::string()) +
                (shortened ? ", " + std::to_string(shortened) + " with a shortened name"
                           : std::string()));

  // The text is staged before the mail leaves the mailbox: a text that cannot be written must
  // not lose the mail, and its file appears only when everything else is done.
  StagedFile text;
  if (!text.Write(r.textFile, Utf8ToCp1252(mail.text))) {
    Pop3Quit(kPop3DefaultTimeoutSeconds, std::move(box));
    return finish(4, "Unable to write " + r.textFile);
  }
  if (r.remove) {
    // The text file starts the job: a message still in the mailbox would run it again.
    std::string reply;
    const bool deleted =
        Pop3Command("DELE " + std::to_string(r.message), *box, kPop3DefaultTimeoutSeconds,
                    nullptr) &&
        Pop3Command("QUIT", *box, kPop3DefaultTimeoutSeconds, &reply);
    SocketBufferFree(std::move(box), true);
    if (!deleted) return finish(1, "The message could not be deleted: " + reply);
    log.push_back("Deleted");
  } else {
    Pop3Quit(kPop3DefaultTimeoutSeconds, std::move(box));
  }
  finish(0, {});
  if (!text.Commit()) return finish(4, "Unable to write " + r.textFile);
  return 0;
}

}  // namespace kalvo
