/*
 * Checks the reading of a letter command file, whose lines get their meaning from their position.
 * CheckLetterCommandFile decides first whether the lines are a letter at all, and
 * ParseLetterCommand then splits accepted lines into fields. LetterCommandRejection words the
 * reason for a refusal, and LetterDispatchWay turns the separate print text into a number. The
 * lines are passed in memory, so no file is opened here.
 */
#include <gtest/gtest.h>

#include "app/automation/LetterCommandFile.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// Ten lines, of which the first two vary: the marker with an optional e-mail address, and the
// addressee. The surplus blanks around "8010   Graz" are there to be trimmed when the line is
// split into postcode and town.
std::vector<std::string> Letter(std::string first, std::string second) {
  return {first, second, "Abteilung Einkauf", "z. Hd. Frau Berger", "Ringstraße 4",
          "8010   Graz  ", "A", "Ihre Anfrage", "Sehr geehrte Damen und Herren,", "danke."};
}

}  // namespace

TEST(LetterCommandFile, GoodFileWithAddressLines) {
  auto lines = Letter("BRIEF  kunde@example.at ", "Bäckerei Größwang");
  ASSERT_EQ(CheckLetterCommandFile(lines), LetterCommandCheck::Ok);
  LetterCommand c = ParseLetterCommand(lines);
  EXPECT_EQ(c.email, "kunde@example.at");
  EXPECT_FALSE(c.byCustomer);
  EXPECT_EQ(c.recipient1, "Bäckerei Größwang");
  EXPECT_EQ(c.recipient2, "Abteilung Einkauf");
  EXPECT_EQ(c.recipient3, "z. Hd. Frau Berger");
  EXPECT_EQ(c.street, "Ringstraße 4");
  EXPECT_EQ(c.postcode, "8010");
  EXPECT_EQ(c.town, "Graz");
  EXPECT_EQ(c.country, "A");
  EXPECT_EQ(c.subject, "Ihre Anfrage");
  // The text starts at index 8 and runs to the end of the file, each line closed by CR LF.
  EXPECT_EQ(c.text, "Sehr geehrte Damen und Herren,\r\ndanke.\r\n");
}

TEST(LetterCommandFile, CustomerNumberLineAndBareMarker) {
  // Nine is the least because index 7 is the subject and index 8 the first line of text. The !!
  // turns the second line from an addressee into a customer number.
  std::vector<std::string> lines = {"BRIEF", "!!1003", "x", "x", "x", "x", "x", "Betreff", "Text"};
  ASSERT_EQ(CheckLetterCommandFile(lines), LetterCommandCheck::Ok) << "9 lines are enough";
  LetterCommand c = ParseLetterCommand(lines);
  EXPECT_TRUE(c.byCustomer);
  EXPECT_EQ(c.customerNumber, 1003);
  EXPECT_EQ(c.email, "") << "BRIEF alone leaves the e-mail field alone";
  EXPECT_EQ(c.recipient1, "") << "the address lines are ignored with a customer number";
  EXPECT_EQ(c.subject, "Betreff");
  EXPECT_EQ(c.text, "Text\r\n");
}

TEST(LetterCommandFile, FilesThatAreNotLetters) {
  auto eight = Letter("BRIEF", "Name");
  // Cut to eight, the letter ends with its subject and has no text.
  eight.resize(8);
  EXPECT_EQ(CheckLetterCommandFile(eight), LetterCommandCheck::TooFewLines);
  EXPECT_EQ(CheckLetterCommandFile({}), LetterCommandCheck::TooFewLines);
  EXPECT_EQ(CheckLetterCommandFile(Letter("RECHNUNG", "Name")), LetterCommandCheck::NoLetterMarker);
  EXPECT_EQ(CheckLetterCommandFile(Letter("brief", "Name")), LetterCommandCheck::NoLetterMarker)
      << "the marker is upper case";
  std::string why = LetterCommandRejection(LetterCommandCheck::TooFewLines, "/tmp/b.txt", 8);
  EXPECT_NE(why.find("/tmp/b.txt"), std::string::npos);
  // The number in the message is the count of lines found, passed in by the caller.
  EXPECT_NE(why.find("8 Zeile"), std::string::npos);
  EXPECT_NE(LetterCommandRejection(LetterCommandCheck::NoLetterMarker, "/tmp/b.txt", 10).find("'BRIEF'"),
            std::string::npos);
}

TEST(LetterCommandFile, DispatchWayFromThePrintText) {
  // An empty print text means the same as DRUCK.
  EXPECT_EQ(LetterDispatchWay(""), 1);
  EXPECT_EQ(LetterDispatchWay("DRUCK"), 1);
  EXPECT_EQ(LetterDispatchWay("POSVARRA"), 2);
  EXPECT_EQ(LetterDispatchWay("EMAIL"), 3);
  // POSVARRA alone gives 2, so the order of the checks matters when both words are present.
  EXPECT_EQ(LetterDispatchWay("POSVARRA+EMAIL"), 3) << "e-mail wins";
}
