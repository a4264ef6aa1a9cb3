// The dialogs for the keyboard and a screen reader, read through Qt's accessibility interface:
// a label (or the frame drawn around a lone field) names its field, and Tab walks the controls
// as they stand on the screen, the closing buttons last.
#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "app/ui/reports/CBericht.h"
#include "app/ui/editor/CKonditionen.h"
#include "app/ui/overview/CZeitraum.h"
#include "core/ui/CFrage.h"
#include "core/ui/CFrageJaNein.h"
#include "messaging/ui/CGeheZu.h"
#include "printing/ui/CDruckKonfig.h"
#include "printing/ui/CRaender.h"
#include "settings/ui/CPers.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

class DialogAccess : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    test::WriteMinimalDataFolder(Dir().Path());
    ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  }
};

struct DialogCase {
  const char* name;
  std::function<QDialog*()> make;
  // Field id and what a screen reader says with it: the name of its label, or its own name.
  std::vector<std::pair<int, std::string>> names;
  // Tab from the first control on: the ids focused one after the other.
  std::vector<int> tabs;
  // Run through the dialog's own exec(), for one that is only complete once it runs; the others
  // skip what theirs reads from the stores first.
  bool ownExec = false;
};

const std::vector<DialogCase>& Cases() {
  static const std::vector<DialogCase> cases = {
      {"period", [] { return new CZeitraum; },
       {{1225, "Von:"}, {1226, "Monat"}, {1227, "Tag"}, {1228, "Bis:"}},
       {1225, 1226, 1227, 1228, 1229, 1230}},
      {"conditions", [] { return new CKonditionen; },
       {{1009, "Rabatt:"}, {1028, "Gültigkeit:"}, {1011, "Skonto:"}, {1023, "Versand:"},
        {1010, "Zahlungsziel:"}, {1026, "Bearbeiter:"}, {1013, "Bezahlung über:"}, {1024, "UID:"},
        {1025, "Referenz:"}},
       {}},
      {"report", [] { return new CBericht; },
       {{1373, "Titel:"}, {1371, "Monat:"}, {1372, "Jahr:"}},
       {1373, 1371, 1372, 1374, 1, 2}},
      {"go to address", [] { return new CGeheZu; }, {{1204, "URL"}}, {1204, 1, 2}},
      {"question", [] { return new CFrageJaNein; }, {}, {1281, 1, 2}},
      {"margins", [] { return new CRaender; },
       {{1320, "Abstand von Papieroberkante"}, {1321, "Abstand von Links"}, {1322, "Breite"},
        {1323, "Höhe"}},
       {1320, 1321, 1322, 1323, 1, 2}},
      {"printers", [] { return new CDruckKonfig; },
       {{1062, "Drucker 1 für Standarddokumente (Format A4)"},
        {1069, "Drucker 7 für Faxausgabe"},
        {1253, "Definiere einen Rechnungssatz"}},
       {1062, 1058, 1064, 1059}},
      {"one line prompt",
       [] {
         auto* d = new CFrage;
         d->m_question = "Name der neuen Vorlage:";
         return d;
       },
       {{1087, "Name der neuen Vorlage:"}},
       {1087, 1, 2},
       true},
      {"salutation rules", [] { return new CPers; },
       {{1283, "Anredetext"}, {1284, "wenn Text"}, {1285, "im Feld"},
        {1303, "Wenn Vor und Zuname leer sind:"}},
       {1283, 1284, 1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296,
        1297, 1298, 1299, 1300, 1301, 1302, 1303, 1, 2}},
  };
  return cases;
}

// What a screen reader says with the field: its labels' names, else its own.
std::vector<std::string> Announced(QWidget* field) {
  std::vector<std::string> said;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
  if (!a) return said;
  for (const auto& [other, relation] : a->relations(QAccessible::Label))
    said.push_back(other->text(QAccessible::Name).toStdString());
  if (said.empty()) said.push_back(a->text(QAccessible::Name).toStdString());
  return said;
}

TEST_F(DialogAccess, LabelsNameTheirFieldsAndTabFollowsTheScreen) {
  for (const DialogCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> dialog(c.make());
    std::vector<int> focused;
    // Read while the dialog runs: some name their fields only then.
    QTimer::singleShot(0, dialog.get(), [&] {
      for (const auto& [id, name] : c.names) {
        auto* field = dialog->findChild<QWidget*>(QString::number(id));
        if (!field) {
          ADD_FAILURE() << "no field " << id;
          continue;
        }
        const std::vector<std::string> said = Announced(field);
        EXPECT_NE(std::find(said.begin(), said.end(), name), said.end())
            << id << " is announced as '" << (said.empty() ? "" : said[0]) << "'";
      }
      QApplication::setActiveWindow(dialog.get());
      if (!c.tabs.empty() && QTest::qWaitForWindowActive(dialog.get())) {
        dialog->findChild<QWidget*>(QString::number(c.tabs[0]))->setFocus();
        for (size_t i = 0; i < c.tabs.size(); ++i) {
          QWidget* w = QApplication::focusWidget();
          focused.push_back(w ? w->objectName().toInt() : 0);
          if (w) QTest::keyClick(w, Qt::Key_Tab);
        }
      }
      dialog->done(QDialog::Rejected);
    });
    if (c.ownExec)
      dialog->exec();
    else
      dialog->QDialog::exec();
    EXPECT_EQ(focused, c.tabs);
  }
}

}  // namespace
