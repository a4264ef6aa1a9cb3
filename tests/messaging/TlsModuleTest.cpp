// TLS is the module beside the program, opened at the first encrypted connection; one that is
// missing or not ours is refused with words the user can act on, and nothing is sent unencrypted.
#include <gtest/gtest.h>

#include <string>

#include "messaging/TlsModule.h"

using namespace kalvo;

TEST(TlsModule, TheModuleBesideTheProgramIsOpened) {
  std::string why;
  const TlsModule* tls = ProgramTlsModule(why);
  ASSERT_TRUE(tls) << why;
  EXPECT_EQ(tls->interfaceVersion, kTlsModuleInterface);
  // A socket that is none gets no session, and says why.
  EXPECT_EQ(tls->start(-1, "127.0.0.1", 1, [](int, short, int) { return 0; }, why), nullptr);
  EXPECT_FALSE(why.empty());
}

TEST(TlsModule, AMissingOrForeignModuleIsRefusedWithItsReason) {
  struct Case {
    std::string path;
    const char* reason;
  };
  for (const Case& c : {
           Case{"/nonexistent/kalvotls.so", "(/nonexistent/kalvotls.so: "},
           // A library that loads but is not the module.
           Case{"libm.so.6", "(falsche Version)"},
       }) {
    SCOPED_TRACE(c.path);
    std::string why;
    EXPECT_EQ(OpenTlsModule(c.path, why), nullptr);
    EXPECT_NE(why.find("Die Verschlüsselungskomponente " + c.path +
                       " fehlt oder lässt sich nicht laden: die Verbindung zum Mailserver kann "
                       "nicht verschlüsselt werden."),
              std::string::npos)
        << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}
