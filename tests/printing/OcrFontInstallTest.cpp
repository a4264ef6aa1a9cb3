// The code-line font shipped as KALVO.HEX is installed for the user once.
#include <gtest/gtest.h>

#include <filesystem>

#include "PrintingTestSupport.h"
#include "platform/Clock.h"
#include "printing/OcrFontInstall.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class OcrFontInstall : public PrintingTest {
 protected:
  // Changes only the home folder in a copy of the current identity, so the host's other values
  // stay as they were.
  void Home(const std::string& folder) {
    HostIdentity host = Host::Current();
    host.homeFolder = folder;
    Host::SetForTest(host);
  }
};

const char* kOcrB = "/usr/share/fonts/opentype/ocr-b/OCRB.otf";

}  // namespace

TEST_F(OcrFontInstall, CopiedIntoTheUsersFontsOnce) {
  Home(Dir().File("home"));
  // Without KALVO.HEX beside the program data there is nothing to install, and that counts as not
  // needed rather than as a failure.
  EXPECT_EQ(InstallCodeLineFont().state, FontInstall::NotNeeded);  // nothing shipped
  std::string font = ReadBytes(kOcrB);
  ASSERT_FALSE(font.empty()) << "fonts-ocr-b is missing";
  WriteBytes(Dir().File("KALVO.HEX"), font);
  // The target path follows from the home folder alone and is known before the font has been
  // copied.
  EXPECT_EQ(InstalledCodeLineFontPath(), Dir().File("home/.local/share/fonts/OCRB.TTF"));
  const FontInstallResult installed = InstallCodeLineFont();
  EXPECT_EQ(installed.state, FontInstall::Installed);
  EXPECT_TRUE(installed.failure.Ok());
  EXPECT_EQ(ReadBytes(InstalledCodeLineFontPath()), font);
  // The shipped file is still there, so it is the copy already in place that makes the second call
  // do nothing.
  EXPECT_EQ(InstallCodeLineFont().state, FontInstall::NotNeeded);
  EXPECT_TRUE(Messages().empty());
}

// The failure travels up as the result; the install itself shows nothing.
TEST_F(OcrFontInstall, FailedCopyIsReported) {
  WriteBytes(Dir().File("KALVO.HEX"), ReadBytes(kOcrB));
  // No folder can be created below /proc, not even by root, so the copy fails under whichever
  // account runs the test.
  Home("/proc/kalvo-keine-schrift");
  const FontInstallResult result = InstallCodeLineFont();
  EXPECT_EQ(result.state, FontInstall::Failed);
  EXPECT_EQ(result.failure.Kind(), FailureKind::Device);
  EXPECT_EQ(result.failure.Message(), "Der Kodierzeilenfont konnte nicht installiert werden!");
  EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}
