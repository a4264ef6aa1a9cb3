#include "messaging/mailjob/ServerMail.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <vector>

#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileList.h"
#include "core/config/ServerSettings.h"
#include "core/config/TextFileLines.h"
#include "messaging/MailSocket.h"
#include "messaging/Pop3.h"
#include "messaging/SendMail.h"
#include "messaging/SmsSender.h"
#include "messaging/MimeReader.h"
#include "messaging/PostieFetch.h"
#include "messaging/mailjob/AccountFiles.h"
#include "messaging/mailjob/DoneJobs.h"
#include "messaging/mailjob/MailJobSubject.h"
#include "messaging/mailjob/OrderImport.h"
#include "messaging/mailjob/ServerCustomers.h"
#include "messaging/mailjob/SetAsideMails.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace kalvo {

const char* const kVersionReplySubject = "Kalvento Versionsinformation";
const char* const kVersionReplyBody =
    "Sehr geehrter Kalvento Anwender!\r\n\r\nBitte aktualisieren Sie Ihre Kalvento Version.\r\n"
    "Bei der von Ihnen verwendeten Version kann es bei der Übertragung an Posvarra zu Problemen "
    "kommen.\r\nDanke.\r\n\r\nDas Posvarra Team";
const char* const kRefusalReplySubject = "Kalvento Auftragsinformation";
const char* const kRefusalReplyIntro =
    "Sehr geehrter Kalvento Anwender!\r\n\r\nAus Ihrer Übertragung wurde nicht übernommen:\r\n";
const char* const kRefusalReplyClosing = "\r\nDas Posvarra Team";
const char* const kConfigurationReplySubject = "Kalvento Konfigurationsinformation";
const char* const kConfigurationReplyBody =
    "Sehr geehrter Kalvento Anwender!\r\n\r\nBitte senden Sie den ersten Auftrag nocheinmal.\r\n"
    "Ihr Konto bei Posvarra war noch nicht eingerichtet.\r\n\r\nDanke.\r\n\r\nDas Posvarra Team";

namespace {

constexpr int kExitCommand = 57665;
// kalvopostie writes the text last, right before it ends.
constexpr int kPostieEndChecks = 20;

void Reply(OrderPrinter& printer, const std::string& to, const char* subject,
           const std::string& body) {
  const ServerSettings& s = ServerConfig();
  const MailSendResult mailed =
      SendMail(Config().SMTPSERVER, s.MAILABSENDER, to, s.MAILBCC, subject, body);
  if (!mailed.failure.Ok()) printer.Tell(mailed.failure.Message());
}

// The address of a From header: the part in angle brackets when there is one.
std::string SenderAddress(std::string from) {
  const size_t open = from.find('<');
  if (open == std::string::npos) return from;
  from = from.substr(open);
  from = ReplaceAll(ReplaceAll(from, "<", ""), ">", "");
  return from;
}

// The sender of xlog.txt's "From: " line.
std::string SenderOf(const std::string& line) {
  return SenderAddress(line.size() > 6 ? line.substr(6) : std::string());
}

std::string Between(std::string text, const std::string& open, const std::string& close) {
  const size_t start = text.find(open);
  if (start != std::string::npos) text = text.substr(start + open.size());
  const size_t end = text.find(close);
  if (end != std::string::npos) text = text.substr(0, end);
  return Trim(text);
}

bool StartPostie(ChildProcess& postie, int message) {
  const ServerSettings& s = ServerConfig();
  PostieFetchRequest r;
  r.host = s.MAILPOP3;
  r.port = Paths().pop3Port;
  r.user = s.MAILUSER;
  r.textFile = PostieFolder() + "xbrowse.html";
  r.logFile = PostieFolder() + "xlog.txt";
  r.message = message;
  r.extractFolder = PostieFilesFolder();
  r.remove = true;
  // The mailbox password goes on the program's input, never on its command line.
  return postie.Start(ServerPostiePath(), BuildPostieFetchArguments(r), s.MAILPASSWORD + "\n");
}

enum class Delivery { Text, Failed, TimedOut, Stopped };

// postie writes the text last and only when all went well: one that has ended with an error
// will write nothing more, so there is nothing to wait for. One that takes longer than its time
// is ended: only one kalvopostie ever works on the mailbox.
Delivery WaitForMailText(const std::string& path, ChildProcess& postie, const RoundStop& stop) {
  auto failed = [&] { return postie.Ended() && postie.ExitCode() != 0; };
  for (int i = 0; i < kPostieChecks; ++i) {
    if (failed()) return FileExists(path) ? Delivery::Text : Delivery::Failed;
    if (!stop.Pause(kPostieCheckMs)) return Delivery::Stopped;
    if (FileExists(path)) return Delivery::Text;
  }
  if (!stop.Pause(kPostieCheckMs)) return Delivery::Stopped;
  if (FileExists(path)) return Delivery::Text;
  if (failed()) return Delivery::Failed;
  postie.Stop();
  return Delivery::TimedOut;
}

// postie's own words on what went wrong: its log's "Error: " line.
std::string PostieError(const std::string& logPath) {
  std::vector<std::string> log;
  // No log to read is no word from postie.
  static_cast<void>(ReadTextFileLines(logPath, log));
  for (const std::string& line : log)
    if (line.rfind("Error: ", 0) == 0) return line.substr(7);
  return {};
}

struct MailHead {
  std::string subject, from;
};

// Subject and sender as postie's log gives them (nothing when it has no more than 3 lines).
MailHead ReadMailHead(const std::string& logPath) {
  std::vector<std::string> log;
  // No log to read gives no head, as a short one does.
  static_cast<void>(ReadTextFileLines(logPath, log));
  MailHead head;
  if (log.size() > 3) {
    if (log[0].size() > 2) head.subject = log[0].substr(3);
    for (size_t i = 1; i < log.size(); ++i)
      if (log[i].find("From: ") != std::string::npos) head.from = SenderOf(log[i]);
  }
  return head;
}

void SetAside(const Pop3Message& mail, const MailHead& head) {
  SetMailAside(mail);
  // What is done first: the event log keeps the start of a long text.
  std::string text = "Mail beiseitegelegt, sie bleibt bis zum Neustart im Postfach: " + mail.id;
  if (!head.subject.empty() || !head.from.empty())
    text += " ('" + head.subject + "' von " + head.from + ")";
  LogToEventLog(0, text);
}

std::string Megabytes(long long bytes) {
  std::string text = FormatFixed(double(bytes) / double(1 << 20), 1);
  return ReplaceAll(text, ".", ",") + " MB";
}

// A mail too large to be fetched: taken out unread, its head read for the job's line in the
// job log, and its account (when the sender is the account's) told why.
void RefuseTooLargeMail(OrderPrinter& printer, const Pop3Message& mail, const RoundStop& stop) {
  const ServerSettings& s = ServerConfig();
  const Pop3Refusal taken =
      Pop3DeleteUnread(s.MAILPOP3, Paths().pop3Port, s.MAILUSER, s.MAILPASSWORD, mail,
                       kRefusedHeadMaximum, kPop3DefaultTimeoutSeconds);
  const ReceivedMail head = ReadReceivedMail(taken.head + "\r\n");
  const MailHead named{head.subject, SenderAddress(head.from)};
  // What is done first: the event log keeps the start of a long text.
  const std::string what = mail.id + " (" + Megabytes(mail.size) + ", erlaubt sind " +
                           Megabytes(kMaxJobMailBytes) + "; '" + named.subject + "' von " +
                           named.from + ")";
  if (!taken.deleted) {
    LogToEventLog(0, "Mail zu groß, nicht abgeholt: " + what);
    SetAside(mail, named);
    return;
  }
  LogToEventLog(0, "Mail zu groß, nicht abgeholt und gelöscht: " + what);
  SockStopScope replyWaits(stop.AbortFlag());
  const MailJobTokens job = ParseMailJobSubject(named.subject);
  const int account =
      LogServerJob(ServerLogPath(), job.user, named.from, named.subject, job.reference, job.kind,
                   [&printer](const std::string& text) { printer.Tell(text); });
  if (account > 0)
    Reply(printer, named.from, kRefusalReplySubject,
          RefusalReplyBody({"Die Übertragung ist " + Megabytes(mail.size) +
                            " groß; angenommen werden höchstens " + Megabytes(kMaxJobMailBytes) +
                            ". Sie wurde nicht ausgeführt."}));
}

// The job's text, mail text lines joined with blanks.
std::string JoinedText(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? " " : "") + lines[i];
  return text;
}

// Carries out the job of a delivered mail for its account; whether something was done that
// must not be done twice.
bool CarryOut(OrderPrinter& printer, const MailJobTokens& job, int account,
              const std::string& from, const std::string& text, const RoundStop& stop) {
  State().serverClientNumber = account;
  const auto tell = [&printer](const Outcome& failure) { printer.Tell(failure.Message()); };
  // Replies go to the account's own address only, which the sender has just proved to be.
  if (job.OutdatedVersion()) Reply(printer, from, kVersionReplySubject, kVersionReplyBody);
  if (job.kind == kJobSms) {
    const SmsSendResult sms =
        SendSmsViaMailApi(job.phone, ReplaceAll(text, "\r\n", " "), job.senderName, tell);
    if (!sms.refusal.Ok()) tell(sms.refusal);
    return sms.mailsHandedOn > 0;
  }
  if (job.kind == kJobConfiguration) {
    std::vector<std::string> refusals;
    // Its attachments need a moment after the text; at the server's end they are taken at
    // once (the mail has left the mailbox).
    (void)stop.Pause(kConfigurationSettleMs);
    const int files =
        SetupClientFolder(account, PostieFilesFolder(), job.configFile, tell, &refusals);
    State().accountReloadPending = true;
    if (!refusals.empty()) Reply(printer, from, kRefusalReplySubject, RefusalReplyBody(refusals));
    return files > 0;
  }
  std::vector<std::string> refusals;
  const int result = ProcessClientOrders(account, PostieFilesFolder(), printer, &refusals);
  // A refused order is answered with why, not with the note that the account is missing.
  if (!refusals.empty())
    Reply(printer, from, kRefusalReplySubject, RefusalReplyBody(refusals));
  else if (result == 0)
    Reply(printer, from, kConfigurationReplySubject, kConfigurationReplyBody);
  return result != 0;
}

}  // namespace

bool OrderPrinter::LoadProfile(int account) {
  return LoadAccountProfile(account, [this](const std::string& text) { Tell(text); }) != 0;
}

bool RoundStop::Pause(int ms) const {
  for (int waited = 0; waited < ms; waited += kPostieCheckMs) {
    if (Requested()) return false;
    Clock::Pause(std::min(kPostieCheckMs, ms - waited));
  }
  return !Requested();
}

const RoundStop& RoundStop::Never() {
  static const RoundStop never;
  return never;
}

std::string RefusalReplyBody(const std::vector<std::string>& refusals) {
  std::string body = kRefusalReplyIntro;
  for (const std::string& r : refusals) body += "- " + r + "\r\n";
  return body + kRefusalReplyClosing;
}

std::string PostieFolder() { return EnsureTrailingSlash(Paths().serverFolder) + "postie/"; }
std::string PostieFilesFolder() { return PostieFolder() + "files/"; }
std::string ServerLogPath() { return EnsureTrailingSlash(Paths().serverFolder) + "Server.log"; }
std::string ServerPostiePath() { return PostieFolder() + "kalvopostie"; }

ServerMailResult ProcessServerMail(OrderPrinter& printer, const Pop3Message& mail,
                                   const RoundStop& stop) {
  const std::string postieFolder = PostieFolder();
  const std::string textPath = postieFolder + "xbrowse.html";
  const std::string logPath = postieFolder + "xlog.txt";
  std::error_code ec;
  std::filesystem::create_directories(PostieFilesFolder(), ec);
  ::unlink(logPath.c_str());
  ::unlink(textPath.c_str());
  DeleteFilesByPattern(PostieFilesFolder(), "*.*");

  // Ended, if still running, whichever way this returns.
  ChildProcess postie;
  if (!StartPostie(postie, mail.number)) {
    return {0, Outcome::Failed(FailureKind::Device, "Das Programm '" + ServerPostiePath() +
                                                        "' kann nicht gestartet werden!")};
  }
  switch (WaitForMailText(textPath, postie, stop)) {
    case Delivery::Text:
      break;
    case Delivery::Stopped:
      return {};
    case Delivery::Failed: {
      const std::string text = "Das Programm '" + ServerPostiePath() + "' endete mit Fehler " +
                               std::to_string(postie.ExitCode()) + ": " + PostieError(logPath);
      LogToEventLog(0, text);
      SetAside(mail, ReadMailHead(logPath));
      return {0, Outcome::Failed(FailureKind::Device, text), true};
    }
    case Delivery::TimedOut:
      LogToEventLog(0, "Timeoutfehler: das Programm '" + ServerPostiePath() +
                           "' wurde nach " + std::to_string(kPostieChecks * kPostieCheckMs / 1000) +
                           " Sekunden beendet");
      SetAside(mail, ReadMailHead(logPath));
      return {0, Outcome::Failed(FailureKind::Device, "Timeoutfehler"), true};
  }
  for (int i = 0; i < kPostieEndChecks && !postie.Ended(); ++i)
    (void)stop.Pause(kPostieCheckMs / 10);
  // The mail has left the mailbox: its job is carried out, also when the server is ending.
  SockStopScope jobWaits(stop.AbortFlag());

  const auto [subject, from] = ReadMailHead(logPath);
  MailJobTokens job = ParseMailJobSubject(subject);
  std::vector<std::string> lines;
  // A mail without a text file has an empty text.
  static_cast<void>(ReadTextFileLines(textPath, lines));
  std::string text = JoinedText(lines);
  if (job.kind == kJobSms) {
    text = Between(text, "text:[[", "]]");
  } else if (job.kind == 0 && !job.reference.empty() && job.reference[0] >= '0' &&
             job.reference[0] <= '9') {
    job.kind = job.reference[0] - '0';
  }

  const int account =
      LogServerJob(ServerLogPath(), job.user, from, subject, job.reference, job.kind,
                   [&printer](const std::string& text) { printer.Tell(text); });
  if (account <= 0) return {1, {}};
  const std::string digest =
      JobDigest(from, subject, ReadFileBytes(textPath).value_or(""), PostieFilesFolder());
  if (const std::optional<std::string> done = JobDoneAt(digest)) {
    const std::string said = "Dieser Auftrag wurde bereits am " + *done +
                             " ausgeführt und wird nicht noch einmal ausgeführt.";
    LogToEventLog(0, "Konto " + AccountFolder(account) + ": '" + subject + "' von " + from + ": " +
                         said);
    Reply(printer, from, kRefusalReplySubject, RefusalReplyBody({said}));
    return {1, {}};
  }
  if (CarryOut(printer, job, account, from, text, stop)) RecordJobDone(digest);
  return {1, {}};
}

int ProcessClientOrders(int account, const std::string& folder, OrderPrinter& printer,
                        std::vector<std::string>* refusals) {
  auto refuse = [&](const std::string& text) {
    LogToEventLog(0, "Konto " + AccountFolder(account) + ": " + text);
    if (refusals) refusals->push_back(text);
  };
  const std::vector<std::string> names = ReceivedFiles(folder);
  for (const Outcome& failure : PrepareAccountFolder(account, names.size()))
    printer.Tell(failure.Message());
  const std::string profile = AccountFolder(account) + "standard.cfg";
  // Every file is read and checked before anything is stored: the bound is the job's.
  std::vector<OrderFile> orders;
  std::set<int> numbers;
  size_t documents = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) printer.Tell("Mehrere Auftragsdateien wurden auf Einmal übermittelt!");
    const TakenFile taken = TakeOverReceivedFile(account, folder, names[i]);
    if (!taken.copied) return 0;
    if (!taken.refusal.empty() && refusals) refusals->push_back(taken.refusal);
    if (taken.target.empty()) continue;
    // Without its profile an account's documents would be printed with another account's
    // sender and bank details; its orders wait until the configuration has come.
    if (!FileExists(profile)) {
      LogToEventLog(0, "Konto " + AccountFolder(account) + ": keine Konfiguration (standard.cfg), "
                       "der Auftrag '" + names[i] + "' wurde nicht übernommen");
      continue;
    }
    OrderFile order = ReadOrderFile(taken.target);
    if (order.refusal.empty()) order.refusal = TakenNumberRefusal(order, numbers);
    if (!order.refusal.empty()) {
      refuse(order.refusal);
      continue;
    }
    documents += order.documents.size();
    orders.push_back(std::move(order));
  }
  if (documents > kMaxDocumentsPerJob) {
    refuse("Die Übertragung ergibt mehr als " + std::to_string(kMaxDocumentsPerJob) +
           " Dokumente; es wurde nichts übernommen.");
    return 0;
  }
  if (orders.empty()) return 0;
  // The account's profile before its documents are stored: their totals and print are its own.
  RunState& state = State();
  if (account != state.loadedAccount || state.accountReloadPending) {
    state.accountReloadPending = false;
    if (!printer.LoadProfile(account)) {
      PostMainCommand(kExitCommand);
      return 0;
    }
    state.loadedAccount = account;
  }
  int result = 0;
  for (OrderFile& order : orders) {
    const StoredOrder stored = StoreOrderFile(order, account);
    for (const std::string& text : stored.told) printer.Tell(text);
    result = stored.lastId;
    if (result != 0) printer.PrintDocument(result);
  }
  return result;
}

Outcome PollServerMailbox(OrderPrinter& printer, const RoundStop& stop) {
  // Every wait of the round ends at the stop.
  SockStopScope stopWaits(stop.Flag());
  struct RoundEnd {
    ~RoundEnd() { EndRound(); }
  } roundEnd;
  const ServerSettings& s = ServerConfig();
  std::vector<std::string> args = {"getmail", s.MAILPOP3, s.MAILUSER, s.MAILPASSWORD};
  const int port = Paths().pop3Port;
  if (port != kPop3DefaultPort) args.insert(args.end(), {"-p", std::to_string(port)});
  while (!stop.Requested()) {
    const Pop3CheckResult check = Pop3CheckMailbox(args);
    if (check.Failed()) return stop.Requested() ? Outcome() : check.logon;
    if (check.messages <= 0) return {};
    const std::optional<std::vector<Pop3Message>> waiting =
        Pop3ListMessages(s.MAILPOP3, port, s.MAILUSER, s.MAILPASSWORD, kPop3DefaultTimeoutSeconds);
    if (!waiting) return {};
    // Those taken or set aside before are passed over; the jobs behind them go on.
    const std::optional<Pop3Message> next = NextWaitingMail(*waiting);
    if (!next) return {};
    TakeMail(*next);
    if (next->size > static_cast<long long>(kMaxJobMailBytes)) {
      RefuseTooLargeMail(printer, *next, stop);
      continue;
    }
    const ServerMailResult handled = ProcessServerMail(printer, *next, stop);
    if (handled.delivered != 0 || handled.failure.Ok()) continue;
    if (!handled.setAside) return handled.failure;
    printer.Tell(handled.failure.Message());
  }
  return {};
}

}  // namespace kalvo
