#pragma once
// kalvopostie, our command-line mailer for HTML mail: the words the main program starts it with,
// and the sending it does with them. Every option is one word ("-to:" + address), so no value
// can turn into another option.
#include <string>
#include <vector>

namespace kalvo {

struct PostieRequest {
  std::string host;
  int port = 25;
  std::string from;
  std::string to;   // ";"-separated entries, as for the own client
  std::string bcc;
  std::string subject;
  bool html = false;
  std::string file;  // the message text, Windows-1252
};

// -host: -from: -to: -bcc: -s: [-html] -file:; -port: only when not 25.
std::vector<std::string> BuildPostieArguments(const PostieRequest& request);

// Option names are case-insensitive; an unknown word or a missing -host:, -to: or -file: is an
// error (English text, as the mail client's texts are).
bool ParsePostieArguments(const std::vector<std::string>& args, PostieRequest& request,
                          std::string& error);

// Sends the mail; 0 when the server took it, else the error text is set.
int RunPostie(const PostieRequest& request, std::string& error);

// The HTML text handed to kalvopostie and shown by the preview, one per workstation, since
// several workstations share the data folder.
std::string PostieHtmlFilePath();

}  // namespace kalvo
