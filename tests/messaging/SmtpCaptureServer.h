#pragma once
// A real SMTP server (Python's aiosmtpd) on a free port of 127.0.0.1 that writes every mail it
// takes into a folder, and Python's email package to read a received mail back.
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/TestSupport.h"

namespace kalvo::test {

class SmtpCaptureServer {
 public:
  // mailboxes: (address, Maildir) pairs; a mail for such an address is also delivered there.
  // requireStartTls: the server refuses every mail of a client that did not switch to TLS.
  explicit SmtpCaptureServer(const std::string& folder,
                             const std::vector<std::pair<std::string, std::string>>& mailboxes = {},
                             bool requireStartTls = false);
  ~SmtpCaptureServer();
  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  // Paths of the mails received so far, in order.
  std::vector<std::string> Mails() const;

 private:
  std::string folder_;
  pid_t pid_ = -1;
  int toChild_ = -1;
  int port_ = 0;
};

struct ParsedPart {
  std::string contentType, charset, transferEncoding, fileName;
  std::string bytes;  // decoded
  std::string text;   // text parts: decoded by their charset, as UTF-8
};

struct ParsedMail {
  bool ok = false;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, values decoded
  std::string dateIso;
  std::vector<std::string> envelopeTo;
  int defects = -1;
  std::vector<ParsedPart> parts;
  std::string Header(const std::string& name) const;
};

// Reads the mail with Python's email package (outFolder receives the decoded parts).
ParsedMail ParseReceivedMail(const std::string& mailPath, const std::string& outFolder);

// Every mail the server received so far, read back in order (parts below outFolder).
std::vector<ParsedMail> ParseReceivedMails(const SmtpCaptureServer& server,
                                           const std::string& outFolder);
// The first part's bytes as text (the Windows-1252 of the mail, in UTF-8).
std::string FirstPartText(const ParsedMail& mail);

// A test with a capture server of its own, the program's mail client pointed at it.
class SmtpServerTest : public KalvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<ParsedMail> Received() { return ParseReceivedMails(*server_, Dir().File("parsed")); }
  std::unique_ptr<SmtpCaptureServer> server_;
};

}  // namespace kalvo::test
