// Customer numbers from other programs: read in 64 bits, never wrapped to another customer.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/automation/CustomerNumber.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

// The whole text has to be one number from 1 to 2147483647. Blanks around it are accepted; a sign,
// a blank inside or letters behind it give nullopt.
TEST(CustomerNumber, TheTemplateOptionTakesOnlyAWholeCustomerNumber) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  const Case cases[] = {
      {"3", 3},
      {" 1003 ", 1003},
      {"2147483647", 2147483647},
      {"4294967299", std::nullopt},  // 2^32 + 3: not customer 3
      {"2147483648", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"3abc", std::nullopt},
      {"3 4", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseAutomationCustomerNumber(c.text), c.number) << c.text;
}

TEST(CustomerNumber, TheLetterLineKeepsItsLeadingNumberButNotBeyondTheRange) {
  struct Case {
    const char* text;
    int number;
  };
  // Here 0 stands for no customer number, as there is no optional to be empty. Leading digits
  // count, so "1003 Huber" gives 1003, but 4294967298, which is 2^32 + 2, gives 0 and not customer
  // 2.
  const Case cases[] = {
      {"3", 3},          {"1003 Huber", 1003}, {"3abc", 3}, {"4294967298", 0},
      {"2147483647", 2147483647}, {"-5", 0}, {"", 0},       {"x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LetterCustomerNumber(c.text), c.number) << c.text;
}

class CustomerNumberOption : public test::KalvoTest {};

TEST_F(CustomerNumberOption, ANumberThatIsNoCustomerNumberLeavesNone) {
  std::string tpl = Dir().File("VORLAGE3.QZR");
  ASSERT_TRUE(WriteFileAtomic(tpl, "x"));
  // A refused number does not refuse the option: the parse returns 1 and keeps the template path,
  // and the number stays 0. "3abc" belongs here although LetterCustomerNumber would read a 3 from
  // it.
  for (const char* number : {"4294967299", "3abc", "-5", "0"}) {
    ResetAllGlobals();
    ASSERT_EQ(ParseCommandLine({std::string("-G") + number + ";" + tpl}), 1) << number;
    EXPECT_EQ(Options().autoDocumentCustomerNumber, 0) << number;
    EXPECT_EQ(Options().autoDocumentTemplatePath, tpl) << number << ": asked for all the same";
  }
}

}  // namespace
}  // namespace kalvo
