// kalvopostie: the program's command-line mailer. It sends one mail through the program's own
// SMTP client, as the main program asks for HTML mail, or fetches one message of a POP3 mailbox
// into files for the mail-job server (the words name a mailbox user; the password comes as the
// first line of standard input). Started without waiting, so the outcome goes to standard error
// and the exit code: 0 done, 1 the server refused or could not be reached, 2 bad words or no
// message file, 3 no such message, 4 a file could not be written, 5 the message is too large.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "messaging/PostieCommand.h"
#include "messaging/PostieFetch.h"
#include "messaging/tls/OpenSslSession.h"

namespace {

constexpr const char* kSendUsage =
    "kalvopostie -host:SERVER [-port:N] -from:ADDRESS -to:ADDRESS[;ADDRESS] [-bcc:ADDRESS] "
    "-s:SUBJECT [-html] -file:MESSAGEFILE";
constexpr const char* kFetchUsage =
    "kalvopostie -host:SERVER [-port:N] -user:NAME -passin -file:TEXTFILE -log:LOGFILE -msg:N "
    "-extract:FOLDER -mdn 1 [-rm] < PASSWORD";

int Refused(const std::string& error, const char* usage) {
  std::fprintf(stderr, "kalvopostie: %s\nUsage: %s\n", error.c_str(), usage);
  return 2;
}

int Outcome(int result, const std::string& error) {
  if (result != 0) std::fprintf(stderr, "kalvopostie: %s\n", error.c_str());
  return result;
}

int Fetch(const std::vector<std::string>& args) {
  kalvo::PostieFetchRequest request;
  std::string error;
  if (!kalvo::ParsePostieFetchArguments(args, request, error)) return Refused(error, kFetchUsage);
  std::string password;
  std::getline(std::cin, password);
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return Outcome(kalvo::RunPostieFetch(request, password, error), error);
}

int Send(const std::vector<std::string>& args) {
  kalvo::PostieRequest request;
  std::string error;
  if (!kalvo::ParsePostieArguments(args, request, error)) return Refused(error, kSendUsage);
  return Outcome(kalvo::RunPostie(request, error), error);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  // A file over the size the run may write is a write that failed, said and answered with 4,
  // not an end without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // The mailer runs from the data folder too, where no kalvotls.so lies beside it.
  kalvo::UseTlsModule(&kalvo::OpenSslTls());
  std::vector<std::string> args(argv + 1, argv + argc);
  return kalvo::IsPostieFetch(args) ? Fetch(args) : Send(args);
}
