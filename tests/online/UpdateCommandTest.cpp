#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRegularExpression>
#include <filesystem>

#include "OnlineTestSupport.h"
#include "app/automation/AutomationState.h"
#include "app/ui/online/OnlineCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "messaging/RecordingProgram.h"
#include "messaging/ui/COnline.h"

using namespace kalvo;
using kalvo::test::PageServer;
using kalvo::test::WaitUntil;

namespace fs = std::filesystem;

namespace {

const std::string kCancelled =
    "Der Start des Programmupdates wurde abgebrochen. Das Update wurde nicht eingespielt!";
const std::string kNoNewer = "Derzeit ist keine neuere Version verfügbar!";

// The licence dialog: "Start" shows only once the agreement is ticked; then it is pressed.
void AcceptAgreement() {
  test::WhenDialogOpens("157", [](QWidget* d) {
    auto* start = d->findChild<QAbstractButton*>("1");
    EXPECT_TRUE(start->isHidden());
    d->findChild<QCheckBox*>("1124")->click();
    EXPECT_FALSE(start->isHidden());
    start->click();
  });
}

void CancelAgreement() {
  test::WhenDialogOpens("157", [](QWidget* d) { d->findChild<QAbstractButton*>("2")->click(); });
}

}  // namespace

class UpdateCommand : public kalvo::test::OnlineTest {};

// kalvoupd, a stand-in here, is started once per run with the archive's address and the target
// in the update folder; the version check that goes with it says "no newer version".
TEST_F(UpdateCommand, StartsKalvoupdOnceWithItsTwoWords) {
  const std::string root = Dir().File("web/");
  fs::create_directories(root);
  test::WriteBytes(root + "aktversion.html",
                   "<html><body>Aktuelle Version von Kalvento: 10.01a (100101)</body></html>");
  PageServer server(root);
  ASSERT_TRUE(server.Started());
  const std::string prog = Dir().File("prog/");
  test::RecordingProgram kalvoupd(prog + "kalvoupd");
  const std::string update = Dir().File("Update/");
  test::WriteBytes(Dir().File("UPDATE.EIN"), "echo neu\r\n");

  RunMainDialog(
      [&](CKentoDlg&) {
        Paths().programFolder = prog;
        Config().VERSIONSURL = server.Url("/aktversion.html");
      },
      [&](CKentoDlg& dlg) {
        ASSERT_TRUE(WaitUntil([&] { return dlg.Automation().autoDocumentPosted; }));

        // An address kalvoupd may not fetch, or would split, is refused before anything is touched.
        test::WriteBytes(update + "bleibt", "x");
        for (std::string address : {"ftp://ftp.kalvento.at/KALVO.ZIP",
                                    "http://www.kalvento.at/neue version/KALVO.ZIP"}) {
          Prompter().ClearTranscript();
          Config().UPDATEURL = address;
          AcceptAgreement();
          dlg.OnCommand(cmd::UpdateFromServer);
          ASSERT_EQ(Prompts().size(), 1u);
          EXPECT_NE(Prompts()[0].find("'" + address + "'"), std::string::npos);
          EXPECT_TRUE(fs::exists(update + "bleibt"));
          EXPECT_FALSE(dlg.Online().UpdateStarted());
        }

        // Cancelled: the message, nothing else.
        Prompter().ClearTranscript();
        Config().UPDATEURL = server.Url("/KALVO.ZIP");
        CancelAgreement();
        dlg.OnCommand(cmd::UpdateFromServer);
        EXPECT_EQ(Prompts(), (std::vector<std::string>{kCancelled}));
        EXPECT_TRUE(fs::exists(update + "bleibt"));
        EXPECT_FALSE(dlg.ClosingWithoutAsking());

        Prompter().ClearTranscript();
        FixClock(20240301, 93005);
        AcceptAgreement();
        dlg.OnCommand(cmd::UpdateFromServer);
        EXPECT_TRUE(dlg.ClosingWithoutAsking()) << "kalvoupd's exit command is not to ask";
        std::vector<std::string> words = kalvoupd.Words();
        ASSERT_EQ(words.size(), 2u);
        QString address = QString::fromStdString(words[0]);
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(QString::fromStdString(
                                                  server.Url("/KALVO.ZIP?DATUM=2024030193005&RES="))) +
                                       "\\d+x\\d+$")
                        .match(address)
                        .hasMatch())
            << words[0];
        EXPECT_EQ(words[1], update + "KALVO.ZIP");
        EXPECT_FALSE(fs::exists(update + "bleibt")) << "the update folder was emptied";
        EXPECT_EQ(test::ReadBytes(update + "UPDATE.BAT"), "echo neu\r\n");
        ASSERT_TRUE(WaitUntil([&] { return Count(kNoNewer) == 1; })) << "asked for: the answer shows";

        // Again in the same run: the dialog and the check, but kalvoupd is not started again.
        Prompter().ClearTranscript();
        test::WriteBytes(update + "bleibt", "x");
        FixClock(20240301, 93105);
        AcceptAgreement();
        dlg.OnCommand(cmd::UpdateFromServer);
        ASSERT_TRUE(WaitUntil([&] { return Count(kNoNewer) == 1; }));
        EXPECT_TRUE(fs::exists(update + "bleibt"));
      });
}

// A stock install has no UPDATE.EIN: the update folder is emptied and kalvoupd starts all the
// same. A start that failed (kalvoupd missing) is told and can be tried again in the same run.
TEST_F(UpdateCommand, WithoutUpdateEinTheUpdateStartsAndAFailedStartCanBeRetried) {
  const std::string prog = Dir().File("prog/");
  const std::string update = Dir().File("Update/");
  RunMainDialog(
      [&](CKentoDlg&) {
        Paths().programFolder = prog;
        Config().UPDATEURL = "https://dl.kalvento.eu/KALVO.ZIP";
        Config().VERSIONSURL = "http://127.0.0.1:9/aktversion.html";  // never the outside
      },
      [&](CKentoDlg& dlg) {
        ASSERT_FALSE(fs::exists(Dir().File("UPDATE.EIN")));
        test::WriteBytes(update + "KALVO.ZIP", "alt");
        Prompter().ClearTranscript();
        AcceptAgreement();
        dlg.OnCommand(cmd::UpdateFromServer);
        EXPECT_EQ(Prompts(), (std::vector<std::string>{
                                 "Das Update-Programm '" + prog +
                                 "kalvoupd' konnte nicht gestartet werden!\r\nDas Update wurde "
                                 "nicht eingespielt."}));
        EXPECT_FALSE(dlg.Online().UpdateStarted());
        EXPECT_FALSE(fs::exists(update + "KALVO.ZIP"));

        Prompter().ClearTranscript();
        test::RecordingProgram kalvoupd(prog + "kalvoupd");
        AcceptAgreement();
        dlg.OnCommand(cmd::UpdateFromServer);
        EXPECT_TRUE(Prompts().empty()) << ::testing::PrintToString(Prompts());
        ASSERT_EQ(kalvoupd.Words().size(), 2u);
        EXPECT_EQ(kalvoupd.Words()[1], update + "KALVO.ZIP");
        EXPECT_TRUE(dlg.Online().UpdateStarted());
        EXPECT_FALSE(fs::exists(update + "UPDATE.BAT")) << "nothing to copy, nothing made up";
      });
}
