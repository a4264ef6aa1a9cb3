/*
 * Checks how an address line is split into salutation, title, first names and last name. The line
 * is passed by reference and may itself be changed, so each case also states how it reads
 * afterwards.
 */
#include "data/PersonName.h"

#include <gtest/gtest.h>

namespace kalvo {
namespace {

struct NameCase {
  std::string line, lineAfter, salutation, title, firstNames, lastName;
};

TEST(SplitPersonName, TakesTheLineApart) {
  // A line without a known salutation gets "Frau " put in front, while the salutation handed back
  // stays empty. A title needs a closed, non-empty pair of brackets; otherwise the brackets stay
  // with the first names.
  const NameCase cases[] = {
      {"Herr (Dr.) Hans Peter Quolmer", "Herr (Dr.) Hans Peter Quolmer", "Herr", "Dr.",
       "Hans Peter", "Quolmer"},
      {"Hans Quolmer", "Frau Hans Quolmer", "", "", "Hans", "Quolmer"},
      {"Herrn Max Quolmer", "Herrn Max Quolmer", "Herrn", "", "Max", "Quolmer"},
      {"Frauenverein Wien", "Frauenverein Wien", "Frau", "", "nverein", "Wien"},
      {"Frau (Mag. Max Quolmer", "Frau (Mag. Max Quolmer", "Frau", "", "(Mag. Max", "Quolmer"},
      {"Frau () Eva Öd", "Frau () Eva Öd", "Frau", "", "() Eva", "Öd"},
      {"Fam. Größ", "Fam. Größ", "Fam.", "", "", "Größ"},
      {"Abt. Einkauf", "Abt. Einkauf", "Abt.", "", "", "Einkauf"},
      {"Herr  Jürgen   Müller ", "Herr  Jürgen   Müller ", "Herr", "", "Jürgen", "Müller"},
      {"Herr", "Herr", "Herr", "", "", ""},
      {"", "Frau ", "", "", "", ""},
  };
  for (const auto& c : cases) {
    // The outputs start as "x" to prove that parts not found are emptied.
    std::string line = c.line, salutation = "x", title = "x", first = "x", last = "x";
    EXPECT_EQ(SplitPersonName(line, salutation, title, first, last), 0);
    EXPECT_EQ(line, c.lineAfter) << c.line;
    EXPECT_EQ(salutation, c.salutation) << c.line;
    EXPECT_EQ(title, c.title) << c.line;
    EXPECT_EQ(first, c.firstNames) << c.line;
    EXPECT_EQ(last, c.lastName) << c.line;
  }
}

}  // namespace
}  // namespace kalvo
