#include <gtest/gtest.h>

#include "core/MessageBox.h"
#include "support/TestSupport.h"

using namespace kalvo;

class MessageBox : public kalvo::test::KalvoTest {};

TEST_F(MessageBox, QuestionAnswersMapToYesAndNo) {
  struct Case {
    int dialogResult, expected;
  } cases[] = {{kIdOk, kIdYes}, {kIdCancel, kIdNo}, {kIdCancel, kIdNo}, {-1, kIdNo}};
  for (const auto& c : cases) Prompter().QueueResult(c.dialogResult);
  for (const auto& c : cases) EXPECT_EQ(ShowMessage("Wirklich?", 4), c.expected);
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "Wirklich?");
  EXPECT_EQ(t[0].kind, PromptKind::Question);
}

TEST_F(MessageBox, MessagesReturnTheDialogResultAndNormaliseLineEnds) {
  Prompter().QueueResult(kIdCancel);
  EXPECT_EQ(ShowMessage("a\nb\r\nc\rd", 0), kIdCancel);
  EXPECT_EQ(Prompter().Transcript().back().text, "a\r\nb\r\nc\rd");
  EXPECT_EQ(ShowMessage(static_cast<const char*>(nullptr), 0), kIdOk);
  EXPECT_EQ(Prompter().Transcript().back().text, "");
  EXPECT_EQ(Prompter().Transcript().back().kind, PromptKind::Message);
}

TEST_F(MessageBox, UnansweredPromptsNeverBlock) {
  EXPECT_EQ(ShowMessage("Frage", 4), kIdNo);
  auto a = AskForText("Dokumentnummer:", "123");
  EXPECT_EQ(a.result, kIdCancel);
  EXPECT_EQ(a.text, "");
  Prompter().QueueResult(kIdOk, "4711");
  a = AskForText("Kundennummer:");
  EXPECT_EQ(a.result, kIdOk);
  EXPECT_EQ(a.text, "4711");
}
