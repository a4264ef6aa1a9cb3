/*
 * Checks how dialog results become return values, with Prompter standing in for the user:
 * QueueResult lines up answers, Transcript records what was shown.
 */
#include <gtest/gtest.h>

#include "core/MessageBox.h"
#include "support/TestSupport.h"

using namespace kalvo;

class MessageBox : public kalvo::test::KalvoTest {};

TEST_F(MessageBox, QuestionAnswersMapToYesAndNo) {
  struct Case {
    DialogResult dialogResult, expected;
  } cases[] = {{DialogResult::Ok, DialogResult::Yes},
               {DialogResult::Cancel, DialogResult::No},
               {DialogResult::Cancel, DialogResult::No},
               {DialogResult::NotShown, DialogResult::No}};
  // Answers are used up in the order queued, so both loops must walk the table the same way.
  for (const auto& c : cases) Prompter().QueueResult(c.dialogResult);
  for (const auto& c : cases)
    EXPECT_EQ(ShowMessage("Wirklich?", MessageButtons::YesNo), c.expected);
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "Wirklich?");
  EXPECT_EQ(t[0].kind, PromptKind::Question);
}

TEST_F(MessageBox, MessagesReturnTheDialogResultAndNormaliseLineEnds) {
  Prompter().QueueResult(DialogResult::Cancel);
  EXPECT_EQ(ShowMessage("a\nb\r\nc\rd"), DialogResult::Cancel);
  // Only a bare line feed gains a carriage return; an existing pair is not doubled and a lone
  // carriage return stays.
  EXPECT_EQ(Prompter().Transcript().back().text, "a\r\nb\r\nc\rd");
  EXPECT_EQ(ShowMessage(static_cast<const char*>(nullptr)), DialogResult::Ok);
  EXPECT_EQ(Prompter().Transcript().back().text, "");
  EXPECT_EQ(Prompter().Transcript().back().kind, PromptKind::Message);
}

TEST_F(MessageBox, UnansweredPromptsNeverBlock) {
  // With nothing queued, a question yields No and a text request yields Cancel with empty text,
  // not the suggested "123".
  EXPECT_EQ(ShowMessage("Frage", MessageButtons::YesNo), DialogResult::No);
  auto a = AskForText("Dokumentnummer:", "123");
  EXPECT_EQ(a.result, DialogResult::Cancel);
  EXPECT_EQ(a.text, "");
  Prompter().QueueResult(DialogResult::Ok, "4711");
  a = AskForText("Kundennummer:");
  EXPECT_EQ(a.result, DialogResult::Ok);
  EXPECT_EQ(a.text, "4711");
}
