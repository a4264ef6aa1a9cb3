#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "core/FileHelpers.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ProgramRun;

class ProgramStart : public kalvo::test::KalvoTest {};

TEST_F(ProgramStart, WithoutProfileListTheWriteTestStopsTheStart) {
  ::mkdir(Dir().File("DocData").c_str(), 0755);
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForEnd());
  auto prompts = run.Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].rfind("Bitte starten Sie das Programm mit als Administrator! (ERROR:1)", 0), 0u);
  EXPECT_FALSE(FileExists(Dir().File("postie"))) << "no working folders after a failed write test";
}

TEST_F(ProgramStart, SigtermEndsInOrderWithoutAQuestion) {
  kalvo::test::WriteMinimalDataFolder(Dir().Path());
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  ::kill(run.Process().processId(), SIGTERM);
  ASSERT_TRUE(run.WaitForEnd());
  EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.Process().exitCode(), 0);
  for (const auto& p : run.Prompts()) EXPECT_NE(p, "Wollen Sie das Programm wirklich beenden?");
}
