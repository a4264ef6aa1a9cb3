// The hand-over to the desktop's mail program, with a recording stand-in for xdg-email.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "messaging/MapiSender.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

using Args = std::vector<std::string>;

// Puts a shell script named xdg-email at the front of the search path, which writes down its
// arguments where Recorded can read them. No real mail program is started. Both environment
// variables apply to the whole process, so TearDown has to put them back.
class MapiSender : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    const char* path = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below; an unset PATH is kept as empty text.
    oldPath_ = path ? path : "";
    record_ = Dir().File("arguments");
    std::string bin = Dir().File("bin");
    std::filesystem::create_directories(bin);
    // Each argument ends with a NUL byte, since a mail body contains line breaks itself. The
    // script writes to a temporary name and renames it when done, so a reader that finds the
    // record finds it complete.
    kalvo::test::WriteBytes(bin + "/xdg-email",
                            "#!/bin/sh\n"
                            "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$KALVO_RECORD.tmp\"\n"
                            "mv \"$KALVO_RECORD.tmp\" \"$KALVO_RECORD\"\n");
    // The script needs the execute permission to be found and started as a program.
    std::filesystem::permissions(bin + "/xdg-email", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("KALVO_RECORD", record_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    ::unsetenv("KALVO_RECORD");
    KalvoTest::TearDown();
  }
  // The arguments the stand-in was started with; waits a bounded time for it.
  Args Recorded() {
    // The script runs as a process of its own, so the record may appear a little later. If it
    // never does, the list stays empty after ten seconds and the caller's comparison fails.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Args args;
    std::string bytes = ReadFileBytes(record_).value_or("");
    size_t start = 0, end;
    // "--to", NUL, "a", NUL gives the two entries "--to" and "a". An empty argument is kept as an
    // empty entry, so a superfluous one would be noticed.
    while ((end = bytes.find('\0', start)) != std::string::npos) {
      args.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return args;
  }
  std::string oldPath_;
  std::string record_;
};

TEST_F(MapiSender, ArgumentListForEachKindOfEntry) {
  struct Case {
    const char* label;
    MailParameters parameters;
    Args args;
  };
  // The three address lists stand for --to, --cc and --bcc in this order. Empty addresses, an
  // empty subject and an empty body leave out their option as well, and the attachment names do
  // not appear among the arguments. A value that starts with a dash is still expected as a single
  // argument right after its option.
  const std::vector<Case> cases = {
      {"recipient and blind copy",
       {{"kunde@example.test"}, {}, {"archiv@example.test"}, "Rechnung", "Text", {}, {}},
       {"--utf8", "--to", "kunde@example.test", "--bcc", "archiv@example.test", "--subject",
        "Rechnung", "--body", "Text"}},
      {"every list, empty entries left out",
       {{"a@x.test", ""}, {"c@x.test"}, {""}, "", "", {"/tmp/a.pdf", "/tmp/b.pdf"}, {"a.pdf"}},
       {"--utf8", "--to", "a@x.test", "--cc", "c@x.test", "--attach", "/tmp/a.pdf", "--attach",
        "/tmp/b.pdf"}},
      {"values that look like options stay values",
       {{"--attach"}, {}, {}, "-s Betreff", "--bcc x@evil.test", {}, {}},
       {"--utf8", "--to", "--attach", "--subject", "-s Betreff", "--body", "--bcc x@evil.test"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MapiMailer::BuildArguments(c.parameters), c.args) << c.label;
}

TEST_F(MapiSender, HandsTheMailToXdgEmail) {
  std::string pdf = Dir().File("Rechnung 2026001.pdf");
  kalvo::test::WriteBytes(pdf, "%PDF-1.4\n%%EOF\n");
  MailParameters p;
  // Umlauts, spaces and angle brackets have to arrive unchanged and each text as one argument,
  // which would fail if the command went through a shell without quoting.
  p.recipients = {"Jörg Müller <joerg@example.test>"};
  p.thirdRecipients = {"archiv@example.test"};
  p.firstText = "Rechnung für März";
  p.secondText = "Sehr geehrter Herr Müller,\r\n\r\nanbei die Rechnung.";
  p.attachmentPaths = {pdf};
  p.attachmentNames = {"Rechnung 2026001.pdf"};

  MapiMailer mailer;
  ASSERT_TRUE(mailer.IsLoaded());
  EXPECT_EQ(mailer.Logon("", ""), 1);
  EXPECT_EQ(mailer.Send(p), 1);
  EXPECT_EQ(mailer.GetLastError(), SUCCESS_SUCCESS);
  // Nothing resolves without an address book: the entry goes as given.
  EXPECT_EQ(p.recipients[0], "Jörg Müller <joerg@example.test>");
  // Close takes back the loaded state, which a caller can see from IsLoaded.
  mailer.Close();
  EXPECT_FALSE(mailer.IsLoaded());

  EXPECT_EQ(Recorded(), (Args{"--utf8", "--to", "Jörg Müller <joerg@example.test>", "--bcc",
                              "archiv@example.test", "--subject", "Rechnung für März", "--body",
                              // xdg-email ends each line with CR LF itself.
                              "Sehr geehrter Herr Müller,\n\nanbei die Rechnung.", "--attach",
                              pdf}));
}

TEST_F(MapiSender, MissingAttachmentIsNotHandedOver) {
  MailParameters p;
  p.recipients = {"a@example.test"};
  p.attachmentPaths = {Dir().File("fehlt.pdf")};
  MapiMailer mailer;
  // Logon has to succeed first, so that the failure below can only come from the attachment.
  ASSERT_EQ(mailer.Logon("", ""), 1);
  EXPECT_EQ(mailer.Send(p), 0);
  EXPECT_EQ(mailer.GetLastError(), MAPI_E_ATTACHMENT_NOT_FOUND);
  // The error is already reported by Send, so the missing record shows that the program was not
  // started for an incomplete mail.
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(MapiSender, NotEnabledWithoutXdgEmail) {
  ::setenv("PATH", "", 1);
  // The path is emptied before the mailer is created, so it finds no program from the start. Every
  // later call then has to return 0 without starting anything.
  MapiMailer mailer;
  EXPECT_FALSE(mailer.IsLoaded());
  EXPECT_EQ(mailer.Logon("", ""), 0);
  MailParameters p;
  p.recipients = {"a@example.test"};
  EXPECT_EQ(mailer.Send(p), 0);
  EXPECT_EQ(mailer.Logoff(), 0);
  EXPECT_FALSE(std::filesystem::exists(record_));
}

}  // namespace

// An xdg-email that ends with an error has not taken the mail: Send says so, and why.
TEST_F(MapiSender, AnXdgEmailThatFailsHasNotTakenTheMail) {
  // Replaces the recording script of SetUp with one that only fails. The mailer still counts as
  // loaded, because the program is there; the failure shows only when it runs.
  kalvo::test::WriteBytes(Dir().File("bin") + "/xdg-email", "#!/bin/sh\nexit 3\n");
  MailParameters p;
  p.recipients = {"kunde@example.test"};
  p.secondText = "Text";
  MapiMailer mailer;
  ASSERT_TRUE(mailer.IsLoaded());
  ASSERT_EQ(mailer.Logon("", ""), 1);
  EXPECT_EQ(mailer.Send(p), 0);
  EXPECT_EQ(mailer.GetLastError(), MAPI_E_FAILURE);
  // The exit code 3 has to reach the text for the user, so Send must learn how the program ended
  // before it returns.
  EXPECT_EQ(mailer.FailureText(), "Das Programm 'xdg-email' hat mit dem Fehlercode 3 geendet.");
}
