/*
 * Checks how the salutation of an address is chosen from numbered rules, each a text and a key
 * parted by "¿¿". A small expander stands in for the real placeholder expansion; its count of
 * replacements decides whether a matching rule wins. SalutationOf fills the address values, builds
 * the address lines and reads the salutation from the newest result row. When no rule wins, the
 * general salutation is used.
 */
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/FieldMapping.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/Salutation.h"

namespace kalvo {
namespace {

using test::KalvoTest;

// Address mode of the placeholder expansion, as far as these rules use it: values from the last
// result row, the count of what was replaced.
int ExpandFromLastRow(std::string& text) {
  const auto& r = AddressResultColumns();
  // Without a result row there is no value to insert, and 0 means that nothing was replaced.
  if (r.Rows() == 0) return 0;
  int count = 0;
  for (auto [name, field] : {std::pair{"!!VORNAME", AddressResult::VORNAME},
                             std::pair{"!!TITEL", AddressResult::TITEL},
                             std::pair{"!!ZUNAME", AddressResult::ZUNAME}}) {
    for (size_t p; (p = text.find(name)) != std::string::npos; ++count)
      text.replace(p, std::string(name).size(), r.Last(field));
  }
  // An empty title leaves two blanks in "Dr. !!TITEL !!ZUNAME"-like texts. The double pass brings
  // runs of up to four blanks down to one.
  if (count) text = ReplaceAll(ReplaceAll(text, "  ", " "), "  ", " ");
  return count;
}

struct SalutationCase {
  std::string anrede1, anrede2, anrede3, anrede4, titel;
  std::string rule2;  // empty: the default rule
  std::string expected;
};

class Salutation : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    test::ApplyProfileLines({"ODBCVORNAME=VORNAME", "ODBCZUNAME=ZUNAME", "ODBCTITEL=TITEL",
                             "ODBCANREDE1=A1", "ODBCANREDE2=A2", "ODBCANREDE3=A3",
                             "ODBCANREDE4=A4"});
    SetPlaceholderExpander(ExpandFromLastRow);
  }
  std::string SalutationOf(const SalutationCase& c) {
    // The order has to match the mapping in SetUp: first name, last name, title, then A1 to A4.
    AddressRecordValues() = {"Hans", "Quolmer", c.titel, c.anrede1, c.anrede2, c.anrede3,
                             c.anrede4};
    EXPECT_TRUE(BuildAddressLines(false).Ok());
    return AddressResultColumns()[AddressResult::PERSANREDE].back();
  }
};

TEST_F(Salutation, FirstRuleWhoseKeyMatchesAndFillsSomethingWins) {
  const std::string leer = "Sehr geehrte Damen und Herren!";
  // The first case matches "Dr." in the second field and fills !!ZUNAME, so it wins. "Ohne
  // Platzhalter" has a matching key but replaces nothing, and "Kein Trenner" has no key at all;
  // both end in the general salutation.
  const SalutationCase cases[] = {
      {"", "Dr.", "", "", "", "Sehr geehrter Herr Dr. !!ZUNAME!¿¿Dr.",
       "Sehr geehrter Herr Dr. Quolmer!"},
      {"", "", "Herr", "", "Dr.", "", "Sehr geehrter Herr Dr. Quolmer!"},
      {"", "Frau", "", "", "", "", "Sehr geehrte Frau Quolmer!"},
      {"1", "", "Herr", "", "", "", "Hallo Hans!"},
      {"", "", "", "Abt", "", "", leer},
      {"", "", "", "", "", "", leer},
      {"", "Dr.", "", "", "", "Ohne Platzhalter¿¿Dr.", leer},
      {"", "Dr.", "", "", "", "Kein Trenner", leer},
  };
  for (const auto& c : cases) {
    // A freshly built ConfigValues supplies the default, so a rule set by one case does not reach
    // the next.
    Config().ANREDETEXT2 = c.rule2.empty() ? ConfigValues().ANREDETEXT2 : c.rule2;
    EXPECT_EQ(SalutationOf(c), c.expected) << c.anrede2 << "/" << c.anrede3 << "/" << c.rule2;
  }
}

TEST_F(Salutation, MatchedRuleWithoutPlaceholderLeavesItsTextButDoesNotWin) {
  SalutationOf({"", "", "", "Abteilung", "", "", ""});
  std::string salutation = "vorher";
  // The key matches, so the text is written, but the count is 0 as there is nothing to replace.
  EXPECT_EQ(ApplySalutationRule(4, salutation), 0);
  EXPECT_EQ(salutation, "Sehr geehrter Abteilungsleiter!");
  salutation = "vorher";
  EXPECT_EQ(ApplySalutationRule(5, salutation), 0);  // the empty rule
  EXPECT_EQ(ApplySalutationRule(2, salutation), 0);  // key "Fr" not in an empty field
  // A rule that does not apply empties the text instead of leaving "vorher".
  EXPECT_EQ(salutation, "");
}

TEST_F(Salutation, WithoutExpansionNoRuleWins) {
  // With no expander nothing can be counted as replaced, so even a matching key does not win.
  SetPlaceholderExpander(nullptr);
  EXPECT_EQ(SalutationOf({"", "", "Herr", "", "", "", ""}), Config().ANREDELEER);
}

}  // namespace
}  // namespace kalvo
