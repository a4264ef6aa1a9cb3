/*
 * Carries a mail request across a command line and sends it. BuildPostieArguments and
 * ParsePostieArguments are a pair: an option added to one needs its counterpart in the other, and
 * one left out falls back to the PostieRequest default. RunPostie takes such a request, loads the
 * message text from its file and hands both to DeliverBySmtp.
 */
#include "messaging/PostieCommand.h"

#include <charconv>

#include "core/Globals.h"
#include "messaging/SmtpDelivery.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace

std::vector<std::string> BuildPostieArguments(const PostieRequest& r) {
  std::vector<std::string> args = {"-host:" + r.host};
  if (r.port != 25) args.push_back("-port:" + std::to_string(r.port));
  args.push_back("-from:" + r.from);
  args.push_back("-to:" + r.to);
  args.push_back("-bcc:" + r.bcc);
  args.push_back("-s:" + r.subject);
  if (r.html) args.push_back("-html");
  args.push_back("-file:" + r.file);
  return args;
}

bool ParsePostieArguments(const std::vector<std::string>& args, PostieRequest& r,
                          std::string& error) {
  r = PostieRequest();
  for (const std::string& word : args) {
    // The first colon alone splits the word, so "-s:Re: offer" keeps "Re: offer" as its value. A
    // repeated option overwrites the earlier one.
    size_t colon = word.find(':');
    std::string name = Lower(word.substr(0, colon));
    std::string value = colon == std::string::npos ? std::string() : word.substr(colon + 1);
    if (name == "-html" && colon == std::string::npos) {
      r.html = true;
    } else if (colon == std::string::npos) {
      error = "Unknown option: " + word;
      return false;
    } else if (name == "-host") {
      r.host = value;
    } else if (name == "-port") {
      int port = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
      // The whole value has to be a number: "25x" leaves end short of the last character, an empty
      // value sets ec, and 70000 fails the range.
      if (ec != std::errc() || end != value.data() + value.size() || port <= 0 || port > 65535) {
        error = "Invalid port: " + value;
        return false;
      }
      r.port = port;
    } else if (name == "-from") {
      r.from = value;
    } else if (name == "-to") {
      r.to = value;
    } else if (name == "-bcc") {
      r.bcc = value;
    } else if (name == "-s") {
      r.subject = value;
    } else if (name == "-file") {
      r.file = value;
    } else {
      error = "Unknown option: " + word;
      return false;
    }
  }
  // error must come in empty: it is not cleared here, and its being empty is the result.
  if (r.host.empty()) error = "No server given (-host:)";
  else if (r.to.empty()) error = "No Recipients";
  else if (r.file.empty()) error = "No message file given (-file:)";
  return error.empty();
}

int RunPostie(const PostieRequest& r, std::string& error) {
  std::optional<std::string> text = ReadCp1252File(r.file);
  if (!text) {
    error = "Unable to read the message file " + r.file;
    return 2;
  }
  SmtpMail mail;
  mail.server = r.host;
  mail.port = r.port;
  mail.sender = r.from;
  mail.recipient = r.to;
  mail.blindCopy = r.bcc;
  // An empty subject goes out as one blank, as in SendMail.
  mail.subject = r.subject.empty() ? " " : r.subject;
  mail.body = *text;
  mail.text.html = r.html;
  SmtpOutcome outcome = DeliverBySmtp(mail);
  if (outcome.sent) return 0;
  error = outcome.ShownText();
  return 1;
}

std::string PostieHtmlFilePath() {
  // No separator is added, so dataFolder has to end in a slash; workstation "7" gets
  // "postie/7htmlout.html".
  return Paths().dataFolder + "postie/" + Paths().workstationId + "htmlout.html";
}

}  // namespace kalvo
