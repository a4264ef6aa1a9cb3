// What the start-up of the main window puts in place in the data folder.
#include <sys/stat.h>

#include "core/Globals.h"
#include "mainwindow/RunningWindow.h"

namespace kalvo {
namespace {

class StartUp : public test::RunningWindow {};

TEST_F(StartUp, HtmlMailFindsTheProgramsMailer) {
  Start();
  EXPECT_EQ(Paths().PostieProgramPath, Dir().File("postie/kalvopostie"));
  EXPECT_EQ(test::ReadBytes(Paths().PostieProgramPath), test::ReadBytes(test::ProgramPath("kalvopostie")));
  struct stat st;
  ASSERT_EQ(::stat(Paths().PostieProgramPath.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}

}  // namespace
}  // namespace kalvo
