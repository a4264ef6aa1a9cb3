// What the start-up of the main window puts in place in the data folder.
#include <sys/stat.h>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class StartUp : public test::RunningWindow {};

// A first start copies no program before its window is painted: the mailer is started where
// the program has it.
TEST_F(StartUp, HtmlMailFindsTheProgramsMailer) {
  Start();
  EXPECT_EQ(Paths().PostieProgramPath, Paths().ProgramFolder + "kalvopostie");
  EXPECT_EQ(test::ReadBytes(Paths().PostieProgramPath), test::ReadBytes(test::ProgramPath("kalvopostie")));
  EXPECT_FALSE(FileExists(Dir().File("postie/kalvopostie"))) << "no copy in the data folder";
  struct stat st;
  ASSERT_EQ(::stat(Paths().PostieProgramPath.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}

}  // namespace
}  // namespace kalvo
