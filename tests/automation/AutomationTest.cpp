#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <filesystem>

#include "app/automation/AutomationState.h"
#include "app/editor/CurrentDocumentLoad.h"
#include "app/editor/DocumentTemplate.h"
#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/editor/DocumentSaveCommands.h"
#include "app/ui/editor/DocumentTemplates.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/frame/CKentoDlg.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/ValueTable.h"
#include "data/CountryTable.h"
#include "documents/DocumentValues.h"
#include "output/OutputState.h"
#include "platform/Cp1252.h"
#include "support/FileDialogAnswers.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// What the faked save saw of the editor when it ran.
struct SavedEditor {
  // -1 is no document type, so a field nobody filled cannot pass for type 0.
  int type = -1;
  std::string recipient1, recipient2, recipient3, street, postcode, town, email, subject, text;
  std::string country;
  int dispatch = -1;
  std::vector<std::string> descriptions;
};

// The save and print commands stand in for their subjects; the exit command is counted on its
// way to the real shutdown. Registered by every test, over whatever the program registered.
struct Fakes {
  int saveId = 0;           // what the save reports
  bool outputOk = false;    // what the print reports
  int saves = 0, prints = 0, exits = 0;
  std::vector<SavedEditor> saved;
  std::vector<int> customersAsked;
};
// The command lambdas capture nothing and the customer search is a plain function, so they reach
// the counters of the running test through this pointer. It points at a member of the fixture, so
// assigning fakes = Fakes() between cases clears the counts and leaves the pointer valid.
Fakes* g_fakes = nullptr;

void RegisterFakes() {
  CKentoDlg::RegisterCommand(cmd::SaveDocument, [](CKentoDlg& d) {
    ++g_fakes->saves;
    // Takes the contents of the edit fields into the values first, because the record below is
    // read from the values for the recipient and the subject.
    d.UpdateData(true);
    const RecipientValues& r = d.Recipient().Values();
    // Filled by position, so the order has to follow the members of SavedEditor. Two swapped
    // strings would still compile and show up only as wrong expectations.
    SavedEditor s{d.DocumentType(),
                  r.recipient1,
                  r.recipient2,
                  r.recipient3,
                  r.street,
                  r.postcode,
                  r.town,
                  r.email,
                  d.Document().Texts().subject,
                  d.MessageEditor()->toPlainText().toStdString(),
                  d.CountryCombo()->currentText().toStdString(),
                  d.Conditions().Values().dispatchWay,
                  {}};
    // Cell n of a template row lies in grid column n + 1, so the description, cells[2], is read
    // from column 3.
    for (int r = 0; r < d.ItemGrid()->rowCount(); ++r) s.descriptions.push_back(d.ItemGrid()->CellText(r, 3));
    g_fakes->saved.push_back(s);
    // The run learns the outcome from this note: an id of 0 counts as a save that failed.
    d.Saving().NoteSaved(g_fakes->saveId);
  });
  CKentoDlg::RegisterCommand(idc::PrintButton, [](CKentoDlg& d) {
    ++g_fakes->prints;
    // A run that asked for printing judges it by this note, not by the command having been called.
    d.OutputOutcomes().Note(g_fakes->outputOk);
  });
  CKentoDlg::RegisterCommand(cmd::Exit, [](CKentoDlg& d) {
    ++g_fakes->exits;
    d.OnAppExit();
  });
}

// Only customer 1003 is known.
bool FakeCustomerSearch(int number, RecipientPart& recipient, const EditExchange& exchange) {
  g_fakes->customersAsked.push_back(number);
  // Leaves the recipient untouched, so an unknown number puts no address into the editor.
  if (number != 1003) return false;
  recipient.Set(&RecipientValues::recipient1, "z. Hd. Herrn Öztürk");
  recipient.Set(&RecipientValues::recipient2, "Öztürk & Söhne GmbH");
  recipient.Set(&RecipientValues::town, "Düsseldorf");
  // Has to follow the last Set so that the edit fields show the new values. The faked save reads
  // those fields back with UpdateData(true).
  exchange.Show();
  return true;
}

class AutomationTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    Layout().InitDefaults();
    // The value table below has a relative name, so this makes sure it is created in the temporary
    // directory.
    ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
    Paths().dataFolder = Dir().Path();
    // The closing slash is needed: file names are appended to this folder directly, as
    // WriteTemplate does.
    Paths().templateFolder = Dir().File("Vorlagen/");
    std::filesystem::create_directories(Paths().templateFolder);
    Paths().valueTableName = "test.xx1";
    ASSERT_EQ(CreateValueTable(Paths().valueTableName), 0);
    g_fakes = &fakes;
    RegisterFakes();
    SetCustomerSearch(FakeCustomerSearch);
    // Answers in place of the file dialog and records what it was asked: the start folder and the
    // template letter, joined by a bar. An empty chosenFile is the answer of a cancelled dialog.
    fileDialogs->templateFile = [this](QWidget*, const std::string& start,
                                       const std::string& letter) {
      dialogs.push_back(start + "|" + letter);
      return chosenFile;
    };
    // Built last, when the folders, the value table, the commands and the customer search are in
    // place for it.
    dlg = std::make_unique<CKentoDlg>();
    dlg->show();
  }
  void TearDown() override {
    // The window goes first, while g_fakes still points at the counters: a command run during its
    // shutdown would otherwise use a null pointer.
    dlg.reset();
    g_fakes = nullptr;
    KalvoTest::TearDown();
  }
  void Settle() {
    // A handled event may queue another, as the document command does with the exit, so one pass
    // might stop halfway.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A template file in Windows-1252, lines ended by CRLF.
  std::string WriteTemplate(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    std::string path = Paths().templateFolder + name;
    test::WriteBytes(path, Utf8ToCp1252(text));
    return path;
  }
  std::vector<std::string> InvoiceLines() {
    // Eleven lines of conditions and then three rows: one with a line break in its description,
    // one with six fields, which is loaded as an empty row, and a plain one.
    return {"3.00", "2.00", "1", "14", "1", "30", "Bestellung 12", "2", "", "", "",
            "2\tA-1\tMaßband\\n5 m\t20\t4.50\t9.00\t\t",
            "1\tA-2\tsechs Felder\t20\t1.00\t1.00",
            "1\tA-3\tWinkel\t20\t2.00\t2.00\t\t"};
  }
  bool Prompted(const std::string& text) {
    for (const auto& p : Prompter().Transcript())
      if (p.text == text) return true;
    return false;
  }
  // Puts each description in brackets, so an empty row shows up as [] and one comparison covers
  // the number, order and content of the rows.
  std::string ListGrid() {
    std::string s;
    for (int r = 0; r < dlg->ItemGrid()->rowCount(); ++r) s += "[" + dlg->ItemGrid()->CellText(r, 3) + "]";
    return s;
  }

  Fakes fakes;
  std::vector<std::string> dialogs;
  std::string chosenFile;
  test::FileDialogStandIn fileDialogs;
  std::unique_ptr<CKentoDlg> dlg;
};

}  // namespace

TEST_F(AutomationTest, CustomerTemplateFillsConditionsAndGridFoundWhateverTheCase) {
  // Written in lower case although the lookup builds the name VORLAGE1003.QZR. On a file system
  // that tells the cases apart, it is found only by a search that ignores case.
  WriteTemplate("vorlage1003.qzr", InvoiceLines());
  dlg->View().SetDocumentType(0);
  EXPECT_TRUE(dlg->Templates().OpenTemplateNumber(1003));
  EXPECT_EQ(dlg->DocumentType(), 0);
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "3.00");
  EXPECT_EQ(dlg->Conditions().Values().skontoPercent, "2.00");
  EXPECT_EQ(dlg->Conditions().Values().paymentMethod, 1);
  EXPECT_EQ(dlg->Conditions().Values().paymentTerm, "14");
  EXPECT_EQ(dlg->Conditions().Values().dispatchWay, 1);
  EXPECT_EQ(dlg->Conditions().Values().validity, "30");
  EXPECT_EQ(dlg->Conditions().Values().reference, "Bestellung 12");
  EXPECT_EQ(dlg->Conditions().Values().itemRowLines, 2);
  // The row lines have to reach the global document values as well as the conditions.
  EXPECT_EQ(DocValues().itemRowLines, 2);
  EXPECT_EQ(ListGrid(), "[Maßband\r\n5 m][][Winkel]") << "six fields give an empty row in place";
  EXPECT_EQ(dlg->ItemGrid()->CellText(0, 1), "2");
  EXPECT_EQ(dlg->ItemGrid()->CellText(0, 5), "4.50");
  EXPECT_EQ(dlg->ItemGrid()->CellText(1, 1), "");
  // Opening by number must find the file by itself, without asking the user.
  EXPECT_TRUE(dialogs.empty());

  // A customer without a template: the message, and -1 for the serial save.
  EXPECT_FALSE(dlg->Templates().OpenTemplateNumber(4711));
  EXPECT_TRUE(Prompted("Die Vorlagendatei '" + Paths().templateFolder +
                       "VORLAGE4711.QZR' konnte nicht gefunden werden!"));
  EXPECT_EQ(ListGrid(), "[Maßband\r\n5 m][][Winkel]") << "the editor stays as it was";
}

TEST_F(AutomationTest, ChosenTemplateKeepsTheTypeAndShortFilesChangeNothing) {
  chosenFile = WriteTemplate("rechnung.QZR", InvoiceLines());
  // Type 6 makes the dialog list the letter A. The file picked is a .QZR all the same, so the type
  // kept below cannot have come from the file name.
  dlg->View().SetDocumentType(6);
  dlg->OnCommand(cmd::OpenTemplate);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], Paths().templateFolder + "|A") << "the dialog lists the offer's templates";
  EXPECT_EQ(dlg->DocumentType(), 6) << "an invoice template fills an offer";
  EXPECT_EQ(dlg->ItemGrid()->rowCount(), 3);

  // Ten lines: nothing changes; eleven: the conditions, and an empty grid.
  auto lines = InvoiceLines();
  lines.resize(10);
  // A value not used so far: if the ten-line file were read after all, the discount would change
  // from 3.00 to 9.00.
  lines[0] = "9.00";
  chosenFile = WriteTemplate("kurz.QZA", lines);
  dlg->OnCommand(cmd::OpenTemplate);
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "3.00");
  EXPECT_EQ(dlg->ItemGrid()->rowCount(), 3);
  // The eleventh line completes the layout, so the 9.00 is now taken over and the grid is emptied
  // for want of rows.
  lines.push_back("");
  lines[7] = "0";
  chosenFile = WriteTemplate("elf.QZA", lines);
  Config().PRODUKTZEILEN = 3;
  dlg->OnCommand(cmd::OpenTemplate);
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "9.00");
  EXPECT_EQ(dlg->ItemGrid()->rowCount(), 0);
  EXPECT_EQ(dlg->Conditions().Values().itemRowLines, 3) << "row lines 0 mean the configured number";

  // Cancelled dialog: nothing; the backup command starts in the backup folder.
  chosenFile.clear();
  Config().backupTemplateFolder = Dir().File("PdfSich/Vorlagen/");
  dlg->OnCommand(cmd::OpenTemplateFromBackup);
  EXPECT_EQ(dialogs.back(), Dir().File("PdfSich/Vorlagen/") + "|A");
  // Opened once more to show that the backup folder served one call and did not become the start
  // folder for later ones.
  dlg->OnCommand(cmd::OpenTemplate);
  EXPECT_EQ(dialogs.back(), Paths().templateFolder + "|A")
      << "the next plain open is in the templates' folder";
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "9.00");
}

TEST_F(AutomationTest, LetterTemplateFillsSubjectAndText) {
  // The first line is passed over, the second is the subject and the rest is text.
  chosenFile = WriteTemplate("gruss.QZB", {"", "Grüße", "Liebe Kundin,", "schöne Feiertage."});
  dlg->View().SetDocumentType(8);
  dlg->Templates().OnOpenTemplate();
  EXPECT_EQ(dlg->Document().Texts().subject, "Grüße");
  // The parser closes lines with CR LF, but the plain text of a Qt editor has a bare line feed for
  // each.
  EXPECT_EQ(dlg->MessageEditor()->toPlainText().toStdString(), "Liebe Kundin,\nschöne Feiertage.\n");
  dlg->View().SetDocumentType(3);
  // A marker value: the same file is still chosen, so any reading of it for type 3 would replace
  // this subject with "Grüße".
  dlg->Document().Texts().subject = "bleibt";
  dlg->Templates().OnOpenTemplate();
  EXPECT_EQ(dlg->Document().Texts().subject, "bleibt") << "type 3 takes nothing from a template";
}

TEST_F(AutomationTest, LetterCommandFileFillsTheLetterSavesAndPrints) {
  std::string file = Dir().File("brief.txt");
  test::WriteBytes(file, Utf8ToCp1252("BRIEF kunde@example.at\r\nBäckerei Größwang\r\nFiliale Süd\r\n"
                                      "z. Hd. Frau Berger\r\nRingstraße 4\r\n8010 Graz\r\nD\r\n"
                                      "Ihre Anfrage\r\nSehr geehrte Frau Berger,\r\nvielen Dank.\r\n"));
  Options().commandFilePath = file;
  // The same text that -P would pass. LetterDispatchWay turns it into the 2 expected as dispatch
  // below.
  Options().letterCommandArgument = "POSVARRA";
  fakes.saveId = 17;
  fakes.outputOk = true;
  // The table has to be filled before the combo box that is built from it, and both before the
  // run, so that the D of the file can be shown as Deutschland.
  FillCountryTable();
  dlg->Recipient().FillCountryCombo();
  dlg->AutomaticRuns().RunStartupAutomation();
  ASSERT_EQ(fakes.saves, 1);
  const SavedEditor& s = fakes.saved[0];
  EXPECT_EQ(s.type, 8);
  // Line 1 goes to Recipient1 ("z. Hd."), lines 2 and 3 to Recipient2 and Recipient3.
  EXPECT_EQ(s.recipient1, "Bäckerei Größwang");
  EXPECT_EQ(s.recipient2, "Filiale Süd");
  EXPECT_EQ(s.recipient3, "z. Hd. Frau Berger");
  EXPECT_EQ(s.street, "Ringstraße 4");
  EXPECT_EQ(s.postcode, "8010");
  EXPECT_EQ(s.town, "Graz");
  // Compares the start of the entry only, so text behind the country name in the combo box does
  // not matter.
  EXPECT_EQ(s.country.rfind("Deutschland", 0), 0u) << s.country;
  EXPECT_EQ(s.email, "kunde@example.at");
  EXPECT_EQ(s.subject, "Ihre Anfrage");
  EXPECT_EQ(s.text, "Sehr geehrte Frau Berger,\nvielen Dank.\n");
  EXPECT_EQ(s.dispatch, 2);
  EXPECT_EQ(fakes.prints, 1);
  EXPECT_TRUE(dlg->Automation().letterDone);
  // An exit would be queued and run later, so the events have to be processed before a count of 0
  // means anything.
  Settle();
  EXPECT_EQ(fakes.exits, 0) << "without -E the program stays";
}

TEST_F(AutomationTest, UnattendedRunsAlwaysEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> file;  // empty: no -D
    bool customerFile;
    int saveId;
    int expectSaves;
    const char* logged;  // part of the reason in the transcript, nullptr when none
  };
  // The smallest valid letter, 9 lines with a known customer. The variants below each change one
  // thing: one line fewer, another marker, or customer 4711, whom FakeCustomerSearch does not
  // know.
  const std::vector<std::string> letter = {"BRIEF", "!!1003", "", "", "", "", "", "Betreff", "Text"};
  std::vector<std::string> eight = letter;
  eight.pop_back();
  std::vector<std::string> unmarked = letter;
  unmarked[0] = "NOTIZ";
  std::vector<std::string> stranger = letter;
  stranger[1] = "!!4711";
  // An unknown customer does not stop a letter: it is saved once without an address. A save that
  // returns 0 also counts as one call, but leaves the letter undone and a message in the
  // transcript.
  const Case cases[] = {
      {"nothing to do", {}, false, 0, 0, nullptr},
      {"eight lines", eight, true, 17, 0, "hat 8 Zeile(n)"},
      {"no BRIEF", unmarked, true, 17, 0, "ohne 'BRIEF'"},
      {"unknown customer: stored without address", stranger, true, 17, 1, nullptr},
      {"save failed", letter, true, 0, 1, "Das Dokument wurde nicht gespeichert!"},
      {"letter stored", letter, true, 17, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllGlobals();
    SetCustomerSearch(FakeCustomerSearch);
    Prompter().ClearTranscript();
    fakes = Fakes();
    fakes.saveId = c.saveId;
    // The setting behind -E, which makes the run end the program by itself. It holds for each
    // case, so one exit is expected even when there was nothing to do.
    Options().exitAfterAutomation = 1;
    if (c.customerFile) {
      std::string text;
      for (const auto& l : c.file) text += l + "\r\n";
      test::WriteBytes(Dir().File("brief.txt"), text);
      Options().commandFilePath = Dir().File("brief.txt");
    }
    // The new window is built before the assignment destroys the old one, so for a moment both
    // exist and share the globals set above.
    dlg = std::make_unique<CKentoDlg>();
    dlg->show();
    dlg->AutomaticRuns().RunStartupAutomation();
    Settle();
    EXPECT_EQ(fakes.saves, c.expectSaves);
    EXPECT_EQ(fakes.exits, 1) << "one exit, whatever happened";
    // Done means saved without a complaint. "nothing to do" has no reason logged either, but with
    // 0 saves the letter does not count as done.
    EXPECT_EQ(dlg->Automation().letterDone, c.logged == nullptr && c.expectSaves == 1);
    // Starts as true when no reason is expected, so the search matters only for cases with one.
    // The others must leave the transcript empty, which is checked last.
    bool found = c.logged == nullptr;
    for (const auto& p : Prompter().Transcript())
      if (c.logged && p.text.find(c.logged) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "the reason reaches the transcript";
    if (!c.logged) EXPECT_TRUE(Prompter().Transcript().empty());
  }
}

TEST_F(AutomationTest, CustomerTemplateDocumentAndItsOkCopy) {
  struct Case {
    const char* name;
    int customer;
    bool templateThere;
    int saveId;
    bool print;
    bool outputOk;
    // Whether a file named like the template with .OK behind it exists after the run.
    bool okCopy;
    int saves, prints;
  };
  // The copy needs a stored document and, where printing was asked for, a print that worked. In
  // the second row outputOk is false, but no print was asked for, so the copy is there. A failed
  // save ends the run before the print: one save, no prints.
  const Case cases[] = {
      {"stored and printed", 1003, true, 42, true, true, true, 1, 1},
      {"stored, no print asked", 1003, true, 42, false, false, true, 1, 0},
      {"print failed", 1003, true, 42, true, false, false, 1, 1},
      {"save failed", 1003, true, 0, true, true, false, 1, 0},
      {"unknown customer", 4711, true, 42, true, true, false, 0, 0},
      {"template gone", 1003, false, 42, true, true, false, 0, 0},
      {"no customer number", 0, true, 42, true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllGlobals();
    SetCustomerSearch(FakeCustomerSearch);
    Paths().dataFolder = Dir().Path();
    Paths().templateFolder = Dir().File("Vorlagen/");
    Prompter().ClearTranscript();
    fakes = Fakes();
    fakes.saveId = c.saveId;
    fakes.outputOk = c.outputOk;
    fakes.customersAsked.clear();
    std::string tpl = WriteTemplate("VORLAGE1003.QZA", InvoiceLines());
    // The cases share one template path, so a copy left by an earlier case would pass for a result
    // of this one. Removing a file that is not there is no error.
    std::filesystem::remove(tpl + ".OK");
    Options().exitAfterAutomation = 1;
    Options().autoDocumentCustomerNumber = c.customer;
    Options().autoDocumentTemplatePath = tpl;
    Options().printAfterAutomation = c.print ? 1 : 0;
    // Removed only now, after the options name it, so the run itself meets the missing file and
    // has to report it.
    if (!c.templateThere) std::filesystem::remove(tpl);
    dlg = std::make_unique<CKentoDlg>();
    dlg->show();
    // Set to 0 on purpose: the type 6 seen by the save can then come only from the A of the file
    // name.
    dlg->View().SetDocumentType(0);
    dlg->AutomaticRuns().RunStartupAutomation();  // queues 40160, which ends the run
    Settle();
    EXPECT_EQ(fakes.saves, c.saves);
    EXPECT_EQ(fakes.prints, c.prints);
    EXPECT_EQ(fakes.exits, 1);
    EXPECT_EQ(FileExists(tpl + ".OK") != 0, c.okCopy);
    // Guards the access to saved[0], which does not exist in cases without a save.
    if (c.saves == 1) {
      EXPECT_EQ(fakes.saved[0].type, 6) << "the type comes from the template's last letter";
      EXPECT_EQ(fakes.saved[0].recipient2, "Öztürk & Söhne GmbH");
      EXPECT_EQ(fakes.saved[0].descriptions.size(), 3u);
    }
    if (!c.okCopy) EXPECT_FALSE(Prompter().Transcript().empty()) << "a failure says why";
    if (c.customer == 4711)
      EXPECT_EQ(Prompter().Transcript().back().text, "Die Kundennummer '4711' wurde nicht gefunden!");
  }
}

TEST_F(AutomationTest, ExitWithoutAutomationLeavesNoOkCopy) {
  // A user's exit, and a start that failed before the automation, say nothing to the caller.
  std::string tpl = WriteTemplate("VORLAGE1003.QZR", InvoiceLines());
  Options().autoDocumentCustomerNumber = 1003;
  Options().autoDocumentTemplatePath = tpl;
  // Calls the shutdown directly, with the options of a run set but no run started. The options
  // alone must not produce the copy.
  dlg->OnAppExit();
  EXPECT_FALSE(FileExists(tpl + ".OK"));

  // Ctrl+Alt+U in a normal session without -G does nothing and says nothing.
  ResetAllGlobals();
  SetCustomerSearch(FakeCustomerSearch);
  fakes = Fakes();
  dlg = std::make_unique<CKentoDlg>();
  // The command that the start-up run queues, here given by hand. With no customer and no template
  // set it has to return without a save, an exit or a message.
  dlg->OnCommand(cmd::AutoCreateDocument);
  Settle();
  EXPECT_EQ(fakes.saves, 0);
  EXPECT_EQ(fakes.exits, 0);
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(AutomationTest, UnattendedTemplateDialogCountsAsCancelled) {
  fileDialogs->templateFile = nullptr;  // the real file dialog
  Options().exitAfterAutomation = 1;
  dlg->View().SetDocumentType(0);
  // A marker value that shows no template was read.
  dlg->Conditions().Set(&ConditionValues::discountPercent, "1.00");
  dlg->Templates().OnOpenTemplate();  // returns at once: nobody is there to pick a file
  EXPECT_EQ(dlg->Conditions().Values().discountPercent, "1.00");
  // The call must not leave a dialog open behind it either.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
