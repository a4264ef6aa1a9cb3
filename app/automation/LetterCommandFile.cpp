/*
 * Checks a letter command file already read into lines, words its rejection, and splits it into
 * the fields from which UnattendedRun::RunLetter fills the document. The dispatch way comes from
 * the -P text, not from the file.
 */
#include "app/automation/LetterCommandFile.h"

#include "app/automation/CustomerNumber.h"

#include "core/TextFitting.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {

LetterCommandCheck CheckLetterCommandFile(const std::vector<std::string>& lines) {
  // Nine lines are the least, as the text starts at index 8.
  if (lines.size() <= 8) return LetterCommandCheck::TooFewLines;
  if (lines[0].find("BRIEF") == std::string::npos) return LetterCommandCheck::NoLetterMarker;
  return LetterCommandCheck::Ok;
}

std::string LetterCommandRejection(LetterCommandCheck check, const std::string& path,
                                   size_t lineCount) {
  switch (check) {
    // The reason first: the event log keeps only the start of a long text.
    case LetterCommandCheck::TooFewLines:
      return "Befehlsdatei hat " + std::to_string(lineCount) +
             " Zeile(n), ein Brief braucht mindestens 9: '" + path + "'";
    case LetterCommandCheck::NoLetterMarker:
      return "Befehlsdatei ohne 'BRIEF' in der ersten Zeile: '" + path + "'";
    case LetterCommandCheck::Ok:
      break;
  }
  return {};
}

LetterCommand ParseLetterCommand(const std::vector<std::string>& lines) {
  LetterCommand c;
  // A line past the end reads as empty, so short input leaves fields blank instead of reading out
  // of range.
  auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  std::string first = line(0);
  // Skips the five characters of "BRIEF"; a first line with nothing after them gives no address.
  c.email = first.size() > 5 ? Trim(first.substr(5)) : std::string();
  std::string l1 = line(1);
  if (l1.find("!!") != std::string::npos) {
    c.byCustomer = true;
    c.customerNumber = l1.size() > 2 ? LetterCustomerNumber(Trim(l1.substr(2))) : 0;
  } else {
    c.recipient1 = l1;
    c.recipient2 = line(2);
    c.recipient3 = line(3);
    c.street = line(4);
    std::string place = line(5);
    c.postcode = FirstWord(place);
    // What follows the postcode is the town: "12345 Bad Ort" gives "12345" and "Bad Ort". A line
    // with one word leaves the town empty.
    c.town = Trim(place.size() > c.postcode.size() ? place.substr(c.postcode.size()) : std::string());
    c.country = line(6);
  }
  c.subject = line(7);
  for (size_t i = 8; i < lines.size(); ++i) c.text += lines[i] + "\r\n";
  return c;
}

int LetterDispatchWay(const std::string& printArgument) {
  // Stays 1 for an empty argument too; RunLetter then stores the letter without output.
  int way = 1;
  if (printArgument.find("POSVARRA") != std::string::npos) way = 2;
  if (printArgument.find("EMAIL") != std::string::npos) way = 3;
  return way;
}

}  // namespace kalvo
