// The salutation-rules dialog as the main window opens it: by its command, and from the address
// page of an open settings sheet.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/settings/SettingsCommands.h"
#include "core/CommandIds.h"
#include "core/MessageList.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileLoading.h"
#include "platform/Files.h"
#include "settings/ui/CPers.h"
#include "settingsui/SettingsWindowTest.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Drives the dialog through the main window's own loop: a body handed to WhenOpens runs against
// the open dialog, types into its fields and ends it with Ok or Cancel. Widgets are found by their
// numeric object names. The results are then read from the profile as text lines and as raw bytes,
// and from the loaded configuration. Where the command runs directly, WhenOpens has to come first;
// after a click that only queues the command it may follow.
class CPersTest : public SettingsWindow {
 protected:
  void Set(CPers& d, int id, const char* text) {
    auto* e = d.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(e, nullptr) << id;
    e->setText(QString::fromUtf8(text));
  }
  std::string Get(CPers& d, int id) {
    return d.findChild<QLineEdit*>(QString::number(id))->text().toStdString();
  }
};

// The equals sign is part of the compared prefix, so ANREDETEXT1 does not match a line for
// ANREDETEXT10. A missing key gives a text that no expected line equals.
std::string LineOf(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& l : lines)
    if (l.rfind(key + "=", 0) == 0) return l;
  return "<none>";
}

}  // namespace

TEST_F(CPersTest, FromTheMainWindowItWritesTheCurrentProfile) {
  dialogs->pickColumn = [](QWidget*, bool product, const std::string& dsn,
                                    const std::string&, const std::string&,
                                    const std::string& table) {
    EXPECT_FALSE(product);
    // Joined so that one comparison shows both to be empty.
    EXPECT_EQ(dsn + table, "") << "the configured address table";
    return std::optional<std::string>("ANREDE");
  };
  dlg->ControlAs<QLineEdit>(idc::Recipient2)->setText("Huber");
  InMainLoop([&] {
    WhenOpens<CPers>([&](CPers& d) {
      EXPECT_EQ(d.windowTitle(), "Einstellungen der perönlichen Anrede");
      EXPECT_EQ(d.findChild<QLabel*>("1015")->text(), "Huber") << "the preview";
      EXPECT_FALSE(d.findChild<QPushButton*>("1304")->isVisible());
      EXPECT_EQ(Get(d, 1283), "Hallo !!VORNAME!");
      Set(d, 1283, "Sehr geehrte Frau !!ZUNAME");
      Set(d, 1284, "weiblich");
      Set(d, 1285, "GESCHLECHT");
      // The picked column is appended after a comma: GESCHLECHT and ANREDE become
      // GESCHLECHT,ANREDE.
      d.findChild<QPushButton*>("1286")->click();
      EXPECT_EQ(Get(d, 1285), "GESCHLECHT,ANREDE");
      Set(d, 1303, "Grüß Gott!");
      Ok(d);
    });
    dlg->OnCommand(cmd::Salutation);
  });
  const auto lines = ProfileLines();
  // Fields 1283 and 1284 share one line, parted by two U+00BF characters.
  EXPECT_EQ(LineOf(lines, "ANREDETEXT1"), "ANREDETEXT1=Sehr geehrte Frau !!ZUNAME\u00BF\u00BFweiblich");
  EXPECT_EQ(LineOf(lines, "ODBCANREDE1"), "ODBCANREDE1=GESCHLECHT,ANREDE");
  EXPECT_EQ(LineOf(lines, "ANREDELEER"), "ANREDELEER=Grüß Gott!");
  // In the file itself a separator is the single byte BF, not the two bytes of UTF-8.
  EXPECT_NE(ReadBytes(profile).find("ANREDETEXT1=Sehr geehrte Frau !!ZUNAME\xBF\xBF" "weiblich\r\n"),
            std::string::npos);
  // Checked before the test loads the profile itself, so the dialog's OK must have brought the
  // value into use.
  EXPECT_EQ(Config().ANREDELEER, "Grüß Gott!");
  // Opened again it shows what was stored.
  ASSERT_EQ(LoadConfiguration(profile, TellByMessageBox()), 1);
  InMainLoop([&] {
    WhenOpens<CPers>([&](CPers& d) {
      EXPECT_EQ(Get(d, 1283), "Sehr geehrte Frau !!ZUNAME");
      EXPECT_EQ(Get(d, 1284), "weiblich");
      Cancel(d);
    });
    dlg->OnCommand(cmd::Salutation);
  });
}

TEST_F(CPersTest, FromTheAddressPageOverTheOpenSheet) {
  InMainLoop([&] {
    WithSheet([&](SettingsSheet& sheet) {
      SettingsPageWidget& page = ShowTab(sheet, 8);
      // The command reaches the main window through its queue, the dialog opens over the sheet.
      On<QPushButton>(page, 1282)->click();
      WhenOpens<CPers>([&](CPers& d) {
        Set(d, 1303, "Aus dem Blatt");
        Ok(d);
      });
      QApplication::processEvents();
      QApplication::processEvents();
      EXPECT_TRUE(sheet.isVisible());
      Cancel(sheet);
    });
  });
  EXPECT_EQ(LineOf(ProfileLines(), "ANREDELEER"), "ANREDELEER=Aus dem Blatt")
      << "written at once; cancelling the sheet does not undo it";
  // The backup holds the bytes from before the dialog wrote, though the profile has changed since.
  EXPECT_EQ(ReadBytes(profile + "x"), startProfile);
}
