// A profile whose address or product fields the database lacks: the search's command says which
// field, and only then ends the program, the way each kind of gap ends it.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/controls/MainDialogIds.h"
#include "core/CommandIds.h"
#include "core/config/ConfigValues.h"
#include "data/FieldNames.h"
#include "mainwindow/RunningWindow.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

class SearchFieldEnd : public test::RunningWindow {};

TEST_F(SearchFieldEnd, TheCommandSaysWhichFieldIsMissingBeforeTheProgramEnds) {
  Start();
  std::vector<int> endCodes;
  int missingFields = 0;
  test::StandInServices services;

  auto searchAddress = [this] {
    QWidget* field = Dlg().Control(idc::Search);
    Dlg().ControlAs<QLineEdit>(idc::Search)->setText("Größwang");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
  };
  auto searchProducts = [this] { Dlg().ActionFor(cmd::SearchWholeProductList)->trigger(); };
  struct Case {
    const char* what;
    std::function<void()> spoil;    // the profile's gap
    std::function<void()> restore;  // the profile as it was
    std::function<void()> search;
    std::string said;
    bool atOnce;  // ended at once; else after the missing field was confirmed
  };
  // Read before any step spoils them, so that restore puts back the started profile's values and
  // no gap reaches the next case.
  const std::string name1 = Config().ODBCNAME1;
  const std::string productText = Config().ODBCPRBEZ;
  const std::vector<Case> cases = {
      {"an address field the result lacks", [] { AddressFieldNames().push_back("GIBTSNICHT"); },
       [] { AddressFieldNames().pop_back(); }, searchAddress,
       "Ungültiges Feld 'GIBTSNICHT' aus Konfiguration!", true},
      {"an address text naming no field", [] { Config().ODBCNAME1 = "FEHLT"; },
       [&] { Config().ODBCNAME1 = name1; }, searchAddress,
       "Definiertes Feld aus Konfigurationsdatei 'FEHLT' wurde in Datenbank nicht gefunden!",
       false},
      {"a product field the result lacks", [] { ProductFieldNames().push_back("GIBTSNICHT"); },
       [] { ProductFieldNames().pop_back(); }, searchProducts,
       "Ungültiges Feld 'GIBTSNICHT' aus Konfiguration!", true},
      {"a product text naming no field", [] { Config().ODBCPRBEZ = "FEHLT"; },
       [&] { Config().ODBCPRBEZ = productText; }, searchProducts,
       "Definiertes Feld aus Konfigurationsdatei 'FEHLT' wurde in Datenbank nicht gefunden!",
       false},
  };
  // Counts exact matches: 0 inside a service hook means the end came before the message, 2 that it
  // was said twice.
  auto timesSaid = [this](const std::string& text) {
    const std::vector<std::string> said = Messages();
    return std::count(said.begin(), said.end(), text);
  };
  std::vector<Step> steps;
  for (const Case& each : cases) {
    // The steps run after this for loop is over, so they keep a pointer into cases, which lives
    // until RunSteps returns.
    const Case* c = &each;
    steps.push_back(Do([&, c] {
      // The first and third case expect the same text; without clearing, the third would count 2.
      Prompter().ClearTranscript();
      endCodes.clear();
      missingFields = 0;
      // The message is shown before the end is asked for, not after.
      services.programEnd = [&, c](int code) {
        EXPECT_EQ(timesSaid(c->said), 1) << c->what;
        endCodes.push_back(code);
      };
      services.missingField = [&, c] {
        EXPECT_EQ(timesSaid(c->said), 1) << c->what;
        ++missingFields;
      };
      // The hooks are in place before this point, since the search may reach them before it
      // returns.
      c->spoil();
      c->search();
    }));
    // Either outcome ends the wait, so a wrong one is reported by the checks below and not as a
    // step that never got done.
    steps.push_back(Until([&] { return !endCodes.empty() || missingFields > 0; }));
    steps.push_back(Do([&, c] {
      SCOPED_TRACE(c->what);
      // pop_back relies on the added name still being the last in its list.
      c->restore();
      EXPECT_EQ(timesSaid(c->said), 1) << ::testing::PrintToString(Messages());
      // An end at once must be a single one with code 1 and no missing-field call; the other kind
      // gives one such call and no end code.
      EXPECT_EQ(endCodes, c->atOnce ? std::vector<int>{1} : std::vector<int>{});
      EXPECT_EQ(missingFields, c->atOnce ? 0 : 1);
    }));
  }
  EXPECT_TRUE(RunSteps(std::move(steps)));
}

}  // namespace
}  // namespace kalvo
