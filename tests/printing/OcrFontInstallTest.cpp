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
  EXPECT_EQ(InstallCodeLineFont(), FontInstall::NotNeeded);  // nothing shipped
  std::string font = ReadBytes(kOcrB);
  ASSERT_FALSE(font.empty()) << "fonts-ocr-b is missing";
  WriteBytes(Dir().File("KALVO.HEX"), font);
  EXPECT_EQ(InstalledCodeLineFontPath(), Dir().File("home/.local/share/fonts/OCRB.TTF"));
  EXPECT_EQ(InstallCodeLineFont(), FontInstall::Installed);
  EXPECT_EQ(ReadBytes(InstalledCodeLineFontPath()), font);
  EXPECT_EQ(InstallCodeLineFont(), FontInstall::NotNeeded);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OcrFontInstall, FailedCopyIsReported) {
  WriteBytes(Dir().File("KALVO.HEX"), ReadBytes(kOcrB));
  Home("/proc/kalvo-keine-schrift");
  EXPECT_EQ(InstallCodeLineFont(), FontInstall::Failed);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Der Kodierzeilenfont konnte nicht installiert werden!"});
}
