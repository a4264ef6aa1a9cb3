/*
 * Checks the words and codes the program uses for documents, dunning levels, dispatch ways and
 * payment methods. Document types are plain numbers from 0 to 15, with 3 unused; names, letters,
 * labels and the type rules are all derived from them, some depending on Config or State. The
 * rules are tested by running through the codes from -1 to 16 and collecting those that hold, so a
 * type wrongly added to a rule fails as surely as one left out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

class Vocabulary : public kalvo::test::KalvoTest {};

TEST_F(Vocabulary, NamesAndLetters) {
  EXPECT_EQ(GetDocumentTypeName(16, 0), "Unbek. Dok. Type");
  EXPECT_EQ(GetDocumentTypeName(-1, 0), "Unbek. Dok. Type");
  // A second argument of 1 asks for the letter instead of the name.
  EXPECT_EQ(GetDocumentTypeName(12, 1), "M");
  EXPECT_EQ(GetDocumentTypeName(11, 0), "Auftragsbestätigung");
  Config().HONORARNOTE = 1;
  EXPECT_EQ(GetDocumentTypeName(0, 0), "Honorarnote");
  // The setting changes only the name; the letter stays R, so templates are still found by it.
  EXPECT_EQ(GetDocumentTypeName(0, 1), "R");
}

TEST_F(Vocabulary, EveryLetterReadsBackAsItsType) {
  // A template named by a type's letter must open as that type, never as an invoice.
  for (int t : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) {
    char letter = GetDocumentTypeName(t, 1)[0];
    EXPECT_EQ(DocumentTypeFromLetter(letter), t) << letter;
    EXPECT_EQ(DocumentTypeFromLetter(char(std::tolower(letter))), t) << letter;
  }
  EXPECT_EQ(GetDocumentTypeName(15, 1), "X");
  EXPECT_EQ(DocumentTypeFromLetter('q'), 13);
  // An unknown letter falls back to 0, the invoice. A letter missing from the lookup would
  // therefore go unnoticed without the round trip above.
  EXPECT_EQ(DocumentTypeFromLetter('Z'), 0);
}

TEST_F(Vocabulary, LevelsWaysAndLabels) {
  // The level is 3 whether code 12 comes as the first or the second argument.
  EXPECT_EQ(GetDunningLevel(0, 12), 3);
  EXPECT_EQ(GetDunningLevel(12, 0), 3);
  EXPECT_EQ(GetDunningLevel(6, 0), 0);
  EXPECT_EQ(GetDispatchWayName(3, 1, 1), "E-Mail OK+Ko");
  // An unknown way has no name, but the flag still adds its text, hence the leading blank.
  EXPECT_EQ(GetDispatchWayName(9, 1, 0), " OK");
  EXPECT_EQ(GetPaymentMethodName(11), "PayPal");
  EXPECT_EQ(GetPaymentMethodName(12), "");
  EXPECT_EQ(GetDocumentNumberLabel(7, 82600012), "LS Nr.: 82600012");
  EXPECT_EQ(GetDocumentNumberLabel(5, 82600012), "");
  EXPECT_EQ(GetDocumentNumberLabel(15, 5), "Dokument Nr.:5");
  State().manualDunningStage = 2;
  // The same type and number get another label once a manual dunning stage is set.
  EXPECT_EQ(GetDocumentNumberLabel(15, 5), "Mahnung Nr.:5");
  EXPECT_EQ(DocumentTypeFromImageIndex(23), 15);
  EXPECT_EQ(DocumentTypeFromImageIndex(99), 0);
}

TEST_F(Vocabulary, TextDocumentsAreSmsEmailLetterAndReceipt) {
  std::vector<int> text;
  for (int type = -1; type <= 16; ++type)
    if (IsTextDocumentType(type)) text.push_back(type);
  EXPECT_EQ(text, (std::vector<int>{kSms, kEmail, kLetter, kReceipt}));
}

TEST_F(Vocabulary, EachTypeRuleNamesItsTypes) {
  // Out-of-range codes (-1, 16) and the unknown code 3 belong to no set.
  struct Rule {
    const char* name;
    bool (*holds)(int);
    // Must be in ascending code order, as the collected list is built by counting up and compared
    // element by element.
    std::vector<int> types;
  };
  const Rule rules[] = {
      {"text", IsTextDocumentType, {kSms, kEmail, kLetter, kReceipt}},
      {"correspondence", IsCorrespondenceType, {kSms, kEmail, kLetter}},
      {"electronic message", IsElectronicMessageType, {kSms, kEmail}},
      {"dunning letter", IsDunningLetterType, {kDunning1, kDunning2, kDunning3}},
      {"offer", IsOfferType, {kOffer, kCostEstimate}},
      {"known",
       IsKnownDocumentType,
       {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Rule& rule : rules) {
    std::vector<int> found;
    for (int type = -1; type <= 16; ++type)
      if (rule.holds(type)) found.push_back(type);
    EXPECT_EQ(found, rule.types) << rule.name;
  }
  // A dunning letter is exactly a type with a dunning level.
  for (int type = -1; type <= 16; ++type)
    EXPECT_EQ(IsDunningLetterType(type), GetDunningLevel(type) != 0) << type;
}
