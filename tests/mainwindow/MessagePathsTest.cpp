// A message that sends the user somewhere names a way the window has: the entry of the menu
// Datei, the page of the settings sheet that entry opens, and the control on that page.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <regex>

#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "mainwindow/RunningWindow.h"
#include "settings/ui/SettingsSheet.h"

namespace kalvo {
namespace {

// Takes a way such as Datei->A->B out of a message and walks it in the real menu. Each case
// provokes its message, NamedPath splits the way, and FileMenuEntry finds the entry to trigger. A
// way of three parts goes on to a page of the settings sheet, where PageShows looks for the
// control.
class MessagePaths : public test::RunningWindow {
 protected:
  // "Datei->A->B" of the first message that names one, split at "->".
  std::vector<std::string> NamedPath() {
    // The capture is the shortest one that ends at a line break, at " Ihren", at a full stop
    // closing a line or the text, or at the end. A full stop inside a name therefore doesn't cut
    // it.
    static const std::regex path(R"(Datei->([^\r\n]*?)(?=[\r\n]| Ihren|\.\r|\.\n|\.$|$))");
    for (const std::string& m : Messages()) {
      std::smatch found;
      if (!std::regex_search(m, found, path)) continue;
      std::vector<std::string> parts{"Datei"};
      std::string rest = found[1].str();
      // Each round takes one part and erases it with its arrow: "A->B" gives A, and the B that is
      // left is added after the loop.
      for (size_t at; (at = rest.find("->")) != std::string::npos; rest.erase(0, at + 2))
        parts.push_back(rest.substr(0, at));
      parts.push_back(rest);
      return parts;
    }
    return {};
  }
  // Captions are compared without the mnemonic sign and the closing dots, so "&Drucken..." is
  // found as "Drucken". The result is nullptr when no entry fits.
  QAction* FileMenuEntry(const std::string& caption) {
    for (QAction* m : Dlg().MenuBar()->actions()) {
      if (!m->menu() || m->text().remove('&') != "Datei") continue;
      for (QAction* a : m->menu()->actions()) {
        QString text = a->text().remove('&');
        if (text.endsWith("...")) text.chop(3);
        if (text.toStdString() == caption) return a;
      }
    }
    return nullptr;
  }
};

// The whole caption has to match, not a part of it. Check boxes and radio buttons count as buttons
// here.
bool PageShows(QWidget& page, const std::string& text) {
  const QString wanted = QString::fromStdString(text);
  for (auto* b : page.findChildren<QAbstractButton*>())
    if (b->text().remove('&') == wanted) return true;
  for (auto* l : page.findChildren<QLabel*>())
    if (l->text().remove('&') == wanted) return true;
  for (auto* g : page.findChildren<QGroupBox*>())
    if (g->title().remove('&') == wanted) return true;
  return false;
}

TEST_F(MessagePaths, EveryNamedWayLeadsToItsPlace) {
  struct Case {
    const char* what;
    std::function<void()> provoke;
    const char* control;  // on the named page; nullptr when the path ends at a dialog
  };
  const Case cases[] = {
      {"no SQL log yet", [this] { Dlg().OnCommand(cmd::ShowSqlLog); }, "für alle ODBC Aktivitäten"},
      {"PDF folder that cannot be written",
       [this] {
         Config().PDFVERZEICHNIS = Dir().File("fehlt/noch/");
         SaveDocument(0, "Anna Berger");
         Dlg().OnCommand(cmd::PrintPdfAndShow);
       },
       "PDF-Verzeichnis"},
      {"printer that cannot be opened",
       [this] {
         State().printer1Name = "Drucker im Keller";
         Dlg().OnCommand(cmd::PrintPaidInvoiceOverview);
       },
       nullptr},
  };
  Start();
  std::vector<Step> steps;
  for (const Case& c : cases) {
    // Shared, because the steps run after this round of the loop has ended.
    auto opened = std::make_shared<bool>(false);
    steps.push_back(Do([this, c, opened] {
      SCOPED_TRACE(c.what);
      // NamedPath takes the first way it finds, which would otherwise be the one of the case
      // before.
      Prompter().ClearTranscript();
      c.provoke();
      const std::vector<std::string> path = NamedPath();
      ASSERT_GE(path.size(), 2u) << "the message names a way";
      QAction* entry = FileMenuEntry(path[1]);
      ASSERT_NE(entry, nullptr) << "Datei has the entry " << path[1];
      WhenDialogOpens([c, path, opened](QDialog& d) {
        *opened = true;
        // A way of two parts is done once its dialog is open; a case without a control has to be
        // one of these.
        if (path.size() < 3) return;
        auto* sheet = qobject_cast<SettingsSheet*>(&d);
        ASSERT_NE(sheet, nullptr) << c.what;
        int tab = -1;
        for (int i = 0; i < sheet->Tabs()->count(); ++i)
          if (sheet->Tabs()->tabText(i).toStdString() == path[2]) tab = i;
        ASSERT_GE(tab, 0) << c.what << ": the sheet has the page " << path[2];
        sheet->Tabs()->setCurrentIndex(tab);
        EXPECT_TRUE(PageShows(*sheet->Tabs()->widget(tab), c.control)) << c.what << ": " << c.control;
      });
      entry->trigger();
    }));
    // The next case starts only after this dialog has come up.
    steps.push_back(Until([opened] { return *opened; }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

}  // namespace
}  // namespace kalvo
