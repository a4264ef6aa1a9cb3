// The web engine keeps its shared memory in /dev/shm and ends its whole process where it cannot
// make it there. The window and the online window stay whole without one: the engine takes the
// temporary folder instead.
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/CommandIds.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

TEST(WebEngineStart, AnEngineWithoutSharedMemoryNeverEndsTheProgram) {
  if (::geteuid() != 0) GTEST_SKIP() << "a mount namespace of its own needs root";
  TempDir dir;
  // kalvo in a mount namespace whose /dev/shm is read-only, as in a container or chroot.
  const std::string wrapper = dir.File("kalvo-without-shm");
  WriteBytes(wrapper, "#!/bin/sh\nexec unshare --mount --propagation private sh -c "
                      "'mount -t tmpfs -o ro tmpfs /dev/shm && exec \"$0\" \"$@\"' " +
                          ProgramPath("kalvo") + " \"$@\"\n");
  QFile::setPermissions(QString::fromStdString(wrapper), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  ProgramRun run(dir.Path(), {"-I1", "-N"}, {}, {}, {}, wrapper);
  ASSERT_TRUE(run.WaitForWindow(60000)) << run.Process().readAllStandardError().toStdString();
  // Shown, the online window starts the engine at once, in the command's handler.
  EXPECT_EQ(run.Request("COMMAND " + std::to_string(cmd::ToggleOnlineWindow), 60000), "OK");
  EXPECT_EQ(run.Request("COMMAND " + std::to_string(cmd::Help), 60000), "OK");
  EXPECT_TRUE(run.Request("TITLE", 10000).has_value()) << "the window is gone";
  EXPECT_EQ(run.Process().state(), QProcess::Running)
      << run.Process().readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kalvo::test
