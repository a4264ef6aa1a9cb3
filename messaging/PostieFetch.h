#pragma once
// kalvopostie's fetch mode, as the mail-job server starts it: one message of a POP3 mailbox
// taken apart into files. The attachments go into the extract folder (base names only), the log
// with the subject on its first line and the sender on a "From: " line, the message deleted when
// asked, and the text written last, so that its file tells the caller everything else is done.
// The password never stands on the command line: it comes as the first line of standard input.
#include <string>
#include <vector>

namespace kalvo {

// The largest mail fetched (as it travels): the server takes none larger out of its mailbox,
// and kalvopostie stops reading one that turns out larger than announced.
constexpr size_t kMaxJobMailBytes = size_t(32) << 20;

struct PostieFetchRequest {
  std::string host;
  int port = 110;
  std::string user;
  std::string textFile;       // -file: the mail's text
  std::string logFile;        // -log:
  int message = 1;            // -msg:
  std::string extractFolder;  // -extract:
  bool remove = false;        // -rm
};

// -host: [-port:] -user: -passin -file: -log: -msg: -extract: -mdn 1 [-rm]
std::vector<std::string> BuildPostieFetchArguments(const PostieFetchRequest& request);
// Whether the words ask for the fetch mode (they name a mailbox user).
bool IsPostieFetch(const std::vector<std::string>& args);
bool ParsePostieFetchArguments(const std::vector<std::string>& args, PostieFetchRequest& request,
                               std::string& error);

// The name an attachment is stored under: its last path component, without control characters;
// empty for a name that is none ("", ".", "..").
std::string SafeAttachmentName(const std::string& name);

// A name of at most 200 bytes: a longer one keeps its start and its last characters.
std::string FittingAttachmentName(const std::string& name);

// 0 done; 1 the server could not be reached, refused the logon or the deletion; 3 no such
// message; 4 a file could not be written; 5 the message is larger than kMaxJobMailBytes. The
// error text says which.
int RunPostieFetch(const PostieFetchRequest& request, const std::string& password,
                   std::string& error);

}  // namespace kalvo
