#pragma once
// The letter command file another program hands over with -D: line 0 "BRIEF" and the e-mail
// address, line 1 "!!" and a customer number or the first recipient line, lines 2 to 6 the
// rest of the recipient, line 7 the subject, lines 8 on the text.
#include <string>
#include <vector>

namespace kalvo {

enum class LetterCommandCheck { Ok, TooFewLines, NoLetterMarker };

// Whether the lines make a letter: more than 8 lines, the first one containing "BRIEF".
LetterCommandCheck CheckLetterCommandFile(const std::vector<std::string>& lines);
// Why a file was not run, for the event log.
std::string LetterCommandRejection(LetterCommandCheck check, const std::string& path, size_t lineCount);

struct LetterCommand {
  std::string email;       // empty: the e-mail field stays as it is
  int customerNumber = 0;  // > 0 when line 1 names a customer ("!!" and the number)
  bool byCustomer = false;
  // Lines 1 to 6 in the order of the recipient fields Recipient1 to 3, Street, Postcode, Town;
  // ignored with a customer number.
  std::string recipient1, recipient2, recipient3, street, postcode, town;
  std::string country;
  std::string subject;
  std::string text;  // lines 8 on, each followed by CRLF
};
// Reads a file that passed the check.
LetterCommand ParseLetterCommand(const std::vector<std::string>& lines);

// The letter's dispatch way from the -P text: 1 post, 2 letter service ("POSVARRA"), 3 e-mail
// ("EMAIL", which wins).
int LetterDispatchWay(const std::string& printArgument);

}  // namespace kalvo
