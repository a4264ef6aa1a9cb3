/*
 * Builds the main dialog's menu bar and keyboard commands from one table, and swaps the five
 * placeholder profile entries for the real profile names. Every menu entry and key ends in
 * OnCommand with a numeric id, so a menu entry and a key share one path; RegisterMainMenu supplies
 * handlers for exit, the profiles and the selection list's focus. BuildMenu must run before
 * BuildProfileMenu, because it sets m_fileMenu and fills m_actions, which the latter edits. The
 * actions BuildMenu adds to the dialog are also the ones the dialog's event filter searches when a
 * key is pressed.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/editor/EditorWork.h"
#include "core/CommandIds.h"

namespace kalvo {
namespace {

// Menu 129 and accelerator table 135. A row without menu is an accelerator only.
struct MenuRow {
  const char* menu;  // nullptr: accelerator only; "-" caption: separator
  // Text after a tab is what the menu shows in its key column, and it binds nothing. The key that
  // works comes from keys, so a changed shortcut has to be changed in both. The two rows for
  // moving a product show "+" and "-" but have empty keys, so this table gives them no shortcut.
  const char* caption;
  // Either a cmd:: command or the idc:: id of a control; both go through OnCommand in the same
  // way. Separators carry 0.
  int id;
  // An empty string leaves the action without a shortcut.
  const char* keys;  // one or more shortcuts separated by ";"
};

// Row order is visible order: a menu takes its place in the bar where its name first appears among
// the rows that are kept, and entries follow one another as listed. Rows belong together only if
// their menu strings match exactly, ampersand included; "Auswahl" beside "Aus&wahl" would open a
// second menu. Two names are also looked up by text: ShowSelectionPopup fills its popup from the
// menu called "Auswahl" once the ampersand is removed, and BuildMenu fetches "&Datei" for the
// profile entries.
const MenuRow kMenu[] = {
    {"&Datei", "Konfiguration 1", cmd::LoadProfile1, ""},
    {"&Datei", "Konfiguration 2", cmd::LoadProfile2, ""},
    {"&Datei", "Konfiguration 3", cmd::LoadProfile3, ""},
    {"&Datei", "Konfiguration 4", cmd::LoadProfile4, ""},
    {"&Datei", "Konfiguration 5", cmd::LoadProfile5, ""},
    {"&Datei", "-", 0, ""},
    {"&Datei", "Drucker&einstellungen...", cmd::PrinterSettings, "Ctrl+D"},
    {"&Datei", "Ko&nfigurationseinstellungen...", cmd::ConfigurationSettings, "Ctrl+N"},
    {"&Datei", "-", 0, ""},
    {"&Datei", "Zeige &Protokoll", cmd::ShowLog, "Alt+P"},
    {"&Datei", "&Sende Protokoll via E-Mail an...", cmd::MailLog, ""},
    {"&Datei", "Sql Logfile anzeigen", cmd::ShowSqlLog, "Ctrl+Alt+L"},
    {"&Datei", "Sql Logfile löschen", cmd::DeleteSqlLog, ""},
    {"&Datei", "-", 0, ""},
    {"&Datei", "&Beenden", cmd::Exit, "Alt+F4"},
    // The searches of the overview and the status of its documents.
    {"Bearbe&iten", "Suche nach Dokumentnummer ...", cmd::SearchDocumentNumber, "Ctrl+6"},
    {"Bearbe&iten", "Suche nach Kundennummer ...", cmd::SearchCustomerNumber, "Ctrl+5"},
    {"Bearbe&iten", "Suche nach Kundenname ...", cmd::SearchCustomerName, ""},
    {"Bearbe&iten", "Suche nach PLZ ...", cmd::SearchZip, ""},
    {"Bearbe&iten", "Suche nach Ort ...", cmd::SearchCity, ""},
    {"Bearbe&iten", "Suche nach Betrag ...", cmd::SearchAmount, ""},
    {"Bearbe&iten", "Suche nach Anmerkung/Betreff ...", cmd::SearchRemark, ""},
    {"Bearbe&iten", "-", 0, ""},
    {"Bearbe&iten", "Dokument-&Status verändern \tSTRG-R", cmd::ChangeDocumentStatus, "Ctrl+R"},
    {"Bearbe&iten", "Mahnungs-&Status verändern", cmd::ChangeDunningStatus, ""},
    {"Bearbe&iten", "-", 0, ""},
    {"Bearbe&iten", "Setze alle Protokolleinträge auf gedruckt bzw. versendet", cmd::MarkAllPrinted, ""},
    {"Bearbe&iten", "Setze alle Protokolleinträge auf Kopie versendet", cmd::MarkAllCopiesSent, ""},
    {"Adresse&n", "Suche nach Adresse ...", cmd::SearchAddress, "F6"},
    {"Adresse&n", "Suche nach Adressblock ...", cmd::SearchAddressBlock, "Ctrl+Y"},
    {"Adresse&n", "Speichere Adresse in Datenbank", idc::SaveAddressButton, "Ctrl+I"},
    {"Adresse&n", "Zeige MusterL Adresse(n)", cmd::SampleAddressesL, "Ctrl+Shift+M"},
    {"Adresse&n", "Zeige MusterR Adresse(n)", cmd::SampleAddressesR, "Ctrl+Shift+N"},
    {"Adresse&n", "-", 0, ""},
    {"Adresse&n", "Speichere diese Adress-Abfrage ...", cmd::SaveAddressQuery, "Alt+F6"},
    {"Adresse&n", "Einlesen einer Adress-Abfrage ...", cmd::LoadAddressQuery, "Ctrl+Shift+F6"},
    {"Adresse&n", "Löschen einer Adress-Abfrage ...", cmd::DeleteAddressQuery, "Shift+F6"},
    {"Adresse&n", "-", 0, ""},
    {"Adresse&n", "&Bearbeite Adresse...", cmd::EditAddressRecord, "Alt+F5"},
    {"Produk&te", "&Suche Produkt", cmd::SearchProduct, "F3"},
    {"Produk&te", "Suche in gesamter Produktliste", cmd::SearchWholeProductList, "Ctrl+F3"},
    {"Produk&te", "Zeige letzte Produktnummer", cmd::ShowLastProductNumber, ""},
    {"Produk&te", "&Speichere Produkt in Datenbank", idc::SaveProductButton, "Ctrl+O"},
    {"Produk&te", "&Bearbeite Produkt...", cmd::EditProductRecord, "Ctrl+F5"},
    {"Produk&te", "Zeige Felder der &ProduktDB ", cmd::ShowProductDbFields, ""},
    // Output of the selected document ("Dru&cken": the type letters keep their Alt keys).
    {"Dru&cken", "Drucke &Dokument \tShift-F7", cmd::PrintDocument, "Shift+F7"},
    // Ctrl+Alt+F7 and Ctrl+Alt+F11 switch the virtual terminal under X and never reach the
    // program there: on a Linux desktop Shift is added.
    {"Dru&cken", "Drucke Rechnung mit &Zahlschein \tSTRG-ALT-F7", cmd::PrintInvoiceWithSlip,
     "Ctrl+Alt+F7;Ctrl+Alt+Shift+F7"},
    {"Dru&cken", "Drucke Rechnung &ohne Zahlschein \tALT-F7", cmd::PrintInvoiceWithoutSlip, "Alt+F7"},
    {"Dru&cken", "Drucke Dokument ... \tSTRG-Shift-F7", cmd::PrintWithDialog, "Ctrl+Shift+F7"},
    {"Dru&cken", "Drucke Zahlschein \tSTRG-Shift-7", cmd::PrintPaymentSlip, "Ctrl+Shift+7"},
    {"Dru&cken", "Drucke Dokument über Fa&x-Drucker \tALT-F", cmd::PrintViaFax, "Alt+F"},
    {"Dru&cken", "Drucke Adress-Et&tikette \tALT-Shift-F7", cmd::PrintAddressLabel, "Alt+Shift+F7"},
    {"Dru&cken", "-", 0, ""},
    {"Dru&cken", "Drucke Dokument auf PD&F-Datei \tSTRG-7", cmd::PrintPdfAndShow, "Ctrl+7"},
    {"Dru&cken", "Drucke PDF-Dokument und &versende via E-Mail \tStrg-Alt-7", cmd::PrintPdfAndMail,
     "Ctrl+Alt+7"},
    {"Dru&cken", "Versende eine Dokumentkopie via E-Mail ... \tSTRG-Shift-K", cmd::SendDocumentCopy,
     "Ctrl+Shift+K"},
    {"Dru&cken", "Versende Kopien aller unversendeten Dokumente via E-Mail ... \tSTRG-Shift-A",
     cmd::SendAllUnsentCopies, "Ctrl+Shift+A"},
    {"Dru&cken", "-", 0, ""},
    {"Dru&cken", "Drucke bzw. versende allle selektierten Dokumente\tSTRG-ALT-M", cmd::PrintSelectedDocuments,
     "Ctrl+Alt+M"},
    {"Dru&cken", "Drucke bzw. versende alle nicht-gedr. bzw. nicht-versendeten Dokumente",
     cmd::PrintAllUnprinted, ""},
    {"E&xtras", "Wähle Telefonnummer", cmd::DialPhone, "F9;Ctrl+F9"},
    {"E&xtras", "Wähle Handynummer", cmd::DialMobile, "Alt+F9"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Öffnen einer Vorlage ... \tSTRG-F11", cmd::OpenTemplate, "Ctrl+F11"},
    {"E&xtras", "Öffnen einer Vorlage aus einer Sicherung... \tSTRG-ALT-F11", cmd::OpenTemplateFromBackup,
     "Ctrl+Alt+F11;Ctrl+Alt+Shift+F11"},
    {"E&xtras", "Speichere diesen Text als Vorlage ...", cmd::SaveTemplate, "Alt+F11"},
    {"E&xtras", "Löschen einer Vorlage ...", cmd::DeleteTemplate, "Shift+F11"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Sende E-Mail über Mail-Client...", cmd::MailViaClient, "Ctrl+F"},
    {"E&xtras", "Zeige Html-Vorschau von E-Mails", cmd::HtmlMailPreview, "Ctrl+H"},
    {"E&xtras", "Drucke E-Mail oder SMS", cmd::PrintMessageText, "Alt+Shift+7"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Zeige Straßenkarte um Kundenadresse", cmd::ShowStreetMap, "Ctrl+Alt+S"},
    {"E&xtras", "Zeige Kalvento Verzeichnisse...", cmd::ShowDirectories, ""},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Markierte Adressen als CSV-Datei Speichern...", cmd::ExportAddressesCsv, ""},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Sende Nachricht an alle Kalvento-Clients...", cmd::MessageToAllClients, ""},
    {"E&xtras", "Dokument - Sperre aktivieren/deaktivieren \tSTRG-X", cmd::ToggleDocumentLock, "Ctrl+X"},
    // The item grid. Alt+letters choose document types, so no menu takes their mnemonics
    // ("E&xtras" leaves Alt+E to the e-mail type).
    {"Produktliste", "Gehezu Feld 'Menge' \tSTRG-M", cmd::GoToQuantity, "Ctrl+M"},
    {"Produktliste", "Gehezu Feld 'Kurzbezeichnung' \tSTRG-K", cmd::GoToShortName, "Ctrl+K"},
    {"Produktliste", "Gehezu Feld 'Bezeichnung' \tSTRG-B", cmd::GoToDescription, "Ctrl+B"},
    {"Produktliste", "Gehezu Feld 'MWSt' \tSTRG-T", cmd::GoToVat, "Ctrl+T"},
    {"Produktliste", "Gehezu Feld 'EinzelPreis \tSTRG-P", cmd::GoToUnitPrice, "Ctrl+P"},
    {"Produktliste", "-", 0, ""},
    {"Produktliste", "Positioniere das aktuelle Produkt nach Oben \t+", cmd::MoveProductUp, ""},
    {"Produktliste", "Positioniere das aktuelle Produkt nach Unten \t-", cmd::MoveProductDown, ""},
    {"Produktliste", "Umschalten zwischen großer und kleiner Produktliste \tF12", cmd::ToggleProductListSize,
     "F12"},
    {"Produktliste",
     "Entsprechend mehrerer MwSt. Sätze wird die Spaltenbreite 'Bezeichnung' angepaßt\tSTRG-W",
     cmd::FitDescriptionColumn, "Ctrl+W"},
    {"Produktliste", "&Berechne Zwischensummen", cmd::CalculateTotals, "Ctrl+E"},
    // Popup 186 opens with these: the period, the type filters, the customer's documents.
    {"Aus&wahl", "Wähle den Anzeigezeitraum ...", cmd::ChooseDisplayPeriod, ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Zeige Rechnungen", cmd::ShowInvoices, ""},
    {"Aus&wahl", "Zeige Proforma-Rechnungen", cmd::ShowProformas, ""},
    {"Aus&wahl", "Zeige Angebote", cmd::ShowOffers, ""},
    {"Aus&wahl", "Zeige Auftragsbestätigungen", cmd::ShowOrderConfirmations, ""},
    {"Aus&wahl", "Zeige Lieferscheine", cmd::ShowDeliveryNotes, ""},
    {"Aus&wahl", "Zeige Kostenvoranschläge", cmd::ShowEstimates, ""},
    {"Aus&wahl", "Zeige Quittungen", cmd::ShowReceipts, ""},
    {"Aus&wahl", "Zeige Briefe", cmd::ShowLetters, ""},
    {"Aus&wahl", "Zeige E-Mails", cmd::ShowEmails, ""},
    {"Aus&wahl", "Zeige SMS", cmd::ShowSms, ""},
    {"Aus&wahl", "Zeige Mahnungen", cmd::ShowDunnings, ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Zeige alle Dokumente an den aktuell selektierten Kunden", cmd::ShowCustomerDocuments,
     "Ctrl+J"},
    {"Aus&wahl", "Zeige alle Dokumenttypen", cmd::ShowAllDocumentTypes, "Ctrl+Alt+A"},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Drucke Rechnungsübersicht der &bezahlten Rechnungen", cmd::PrintPaidInvoiceOverview, ""},
    {"Aus&wahl", "Drucke Rechnungsliste aller Rechnungen", cmd::PrintInvoiceList, ""},
    {"Aus&wahl", "Speichere Rechnungsliste aller Rechnungen als *.csv Tabelle ...", cmd::SaveInvoiceListCsv,
     ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Gesamt - &Umsatzentwicklung...", cmd::ReportTurnover, ""},
    {"Aus&wahl", "Top 30 &Kunden (nach Umsatz)...", cmd::ReportTopCustomers, ""},
    {"Aus&wahl", "Top 30 &Schuldner (nach Umsatz)...", cmd::ReportTopDebtors, ""},
    {"Aus&wahl", "Top 30 &Produkte (nach Umsatz)...", cmd::ReportTopProducts, ""},
    {"Aus&wahl", "Ein&zelrechnungsnachweis für den aktuell selektierten Kunden im Anzeigezeitraum...",
     cmd::ReportCustomerStatement, ""},
    {"Aus&wahl", "T&agesrechnungsliste...", cmd::ReportDayList, ""},
    {"&Tastenkombinationen", "Speichere Dokument \tF2", cmd::SaveDocument, "F2"},
    {"&Tastenkombinationen", "&Lösche markierte(s) Dokument(e) \tSTRG-L", cmd::DeleteDocuments, "Ctrl+L"},
    {"&Tastenkombinationen", "Generiere &Mahnung(en) aus unbezahlten Rechnungen \tALT-M",
     cmd::GenerateDunnings, "Alt+M"},
    {"&Hilfe", "&Hilfe", cmd::Help, "F1"},
    {"&Hilfe", "&Zeige das OnlineFenster (Ein/Aus)", cmd::ToggleOnlineWindow, "F8"},
    {"&Hilfe", "-", 0, ""},
    {"&Hilfe", "Onlineprüfung ob neuere Version verfügbar", cmd::CheckNewVersion, ""},
    {"&Hilfe", "Update&informationen anzeigen...", cmd::ShowUpdateInfo, ""},
    {"&Hilfe", "&Update vom http-Server einspielen...", cmd::UpdateFromServer, ""},
    {"&Hilfe", "-", 0, ""},
    {"&Hilfe", "&Lizenzvereinbarung anzeigen", cmd::ShowAgreement, ""},
    {"&Hilfe", "&Über Kalvento", cmd::About, ""},
    {nullptr, "", cmd::EditConfigFile, "Ctrl+Alt+B"},
    {nullptr, "", cmd::ChooseDisplayPeriodKey, "Ctrl+Z"},
    {nullptr, "", cmd::FocusSelectionList, "Ctrl+A"},
    {nullptr, "", idc::ResetRecipientButton, "Ctrl+1"},
    // Document types (table 135; the menu is popup 154 at the title).
    {nullptr, "", cmd::TypeInvoice, "Alt+R"},
    {nullptr, "", cmd::TypeOffer, "Alt+A"},
    {nullptr, "", idc::OrderConfirmationBitmap, "Alt+U"},
    {nullptr, "", cmd::TypeDeliveryNote, "Alt+L"},
    {nullptr, "", cmd::TypeEstimate, "Alt+K"},
    {nullptr, "", cmd::TypeReceipt, "Alt+Q"},
    {nullptr, "", cmd::TypeLetter, "Alt+B"},
    {nullptr, "", cmd::TypeEmail, "Alt+E"},
    {nullptr, "", cmd::TypeSms, "Alt+S"},
    {nullptr, "", cmd::TypeDunning1, "Alt+1"},
    {nullptr, "", cmd::TypeDunning2, "Alt+2"},
    {nullptr, "", cmd::TypeDunningManual, "Alt+4"},
    // Item grid, product input line, conditions.
    {nullptr, "", idc::AddProductLineButton, "F5"},
    {nullptr, "", cmd::DeleteProductLine, "Alt+Z"},
    {nullptr, "", cmd::CellUp, "Alt+Up"},
    {nullptr, "", cmd::CellDown, "Alt+Down"},
    {nullptr, "", cmd::CellLeft, "Alt+Left"},
    {nullptr, "", cmd::CellRight, "Alt+Right"},
    {nullptr, "", idc::ResetProductLineButton, "Ctrl+3"},
    {nullptr, "", idc::ClearGridButton, "Ctrl+2"},
    {nullptr, "", cmd::RemoveLineBreaks, "Ctrl+U"},
    {nullptr, "", cmd::ToggleExtendedProductInput, "Ctrl+G"},
    {nullptr, "", idc::ConditionsButton, "Alt+O"},
    {nullptr, "", cmd::Salutation, "Ctrl+Alt+P"},

    // Output: the print button, the invoice set, the letter service and the preview.
    {nullptr, "", idc::PrintButton, "F7"},
    {nullptr, "", cmd::PrintDocumentSet, "Ctrl+S"},
    {nullptr, "", cmd::SendToLetterService, "Alt+7"},
    {nullptr, "", cmd::PrintPreview, "Ctrl+F7"},
    {nullptr, "", cmd::ReloadPrinterSettings, "Ctrl+Alt+Return;Ctrl+Alt+Enter"},
    {nullptr, "", cmd::ShowAllAddresses, "Ctrl+F6"},
    {nullptr, "", idc::SearchFieldButton, "F11"},
    {nullptr, "", cmd::AutoCreateDocument, "Ctrl+Alt+U"},
    {nullptr, "", idc::SaveChangesButton, "F4"},
};

// One handler serves all five profile commands and finds the profile by subtraction: LoadProfile1
// gives 0, and LoadProfile1 + 3 gives 3. This depends on the five command ids being consecutive.
void LoadProfileOfCommand(CKentoDlg& dlg, int command) {
  dlg.OnLoadConfiguration(command - cmd::LoadProfile1);
}

}  // namespace

// Registers on the class, not on an instance, so no dialog is needed at this point; each handler
// receives the dialog when its command runs.
void RegisterMainMenu() {
  // This handler ends the program without the question about typed work; that question sits in the
  // menu action's own lambda in BuildMenu.
  CKentoDlg::RegisterCommand(cmd::Exit, CKentoDlg::CommandHandler(&CKentoDlg::OnAppExit));
  // Profiles 0 to 4.
  for (int k = 0; k < 5; ++k) CKentoDlg::RegisterCommand(cmd::LoadProfile1 + k, LoadProfileOfCommand);
  // Its key, Ctrl+A, is a program key, so the event filter takes it before a text field can use it
  // to select all its text. The control is used without a null check and must exist by the time
  // the command runs.
  CKentoDlg::RegisterCommand(cmd::FocusSelectionList,
                             [](CKentoDlg& dlg) { dlg.Control(idc::SelectionList)->setFocus(); });
}

// Makes one action per table row, except for withheld rows and separators. Menu rows get an action
// owned by their menu, accelerator rows one owned by the dialog; from there both are set up alike:
// added to the dialog, given keys, connected to OnCommand and entered in m_actions.
void CKentoDlg::BuildMenu() {
  // Maps the table's menu string to the menu made for it and lives only during the build; the one
  // menu needed later is kept in m_fileMenu.
  std::map<std::string, QMenu*> menus;
  for (const MenuRow& row : kMenu) {
    // A command whose dialog is not built yet gets neither entry nor key.
    if (CommandWithheld(row.id)) continue;
    QAction* action = nullptr;
    if (row.menu) {
      QMenu*& m = menus[row.menu];
      // Created on the first row that is kept, so a menu whose rows are all withheld never appears
      // in the bar. The texts are read as UTF-8, so this source has to stay in that encoding for
      // the umlauts to come out right.
      if (!m) m = m_menuBar->addMenu(QString::fromUtf8(row.menu));
      if (std::string(row.caption) == "-") {
        m->addSeparator();
        // A separator stops here, so id 0 never reaches m_actions or the dialog's action list.
        continue;
      }
      action = m->addAction(QString::fromUtf8(row.caption));
    } else {
      action = new QAction(this);
    }
    // ProgramKeyAction walks this same list and takes the first enabled action with the pressed
    // key. If two rows shared a key, the earlier row would win there. Without this call an
    // accelerator row would have no widget at all and its key would be dead.
    addAction(action);  // shortcuts work while the dialog is active, menu open or not
    action->setData(row.id);
    QList<QKeySequence> keys;
    // "F9;Ctrl+F9" becomes two sequences, both running the same command; "" becomes an empty list,
    // since empty parts are skipped.
    for (const QString& k : QString::fromUtf8(row.keys).split(';', Qt::SkipEmptyParts))
      keys << QKeySequence(k);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A copy for the lambda to capture by value, because the loop's reference to the row is gone
    // when the action is triggered.
    int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] {
      // "Beenden" as the user chooses it asks before typed work is lost; the exit command that
      // the program and its callers post does not.
      if (id == cmd::Exit && !MayEndWithWork()) return;
      OnCommand(id);
    });
    // Holds one action per id. If a second row used the same id, both entries would work, but only
    // the later one could be found through this map.
    m_actions[id] = action;
  }
  // The string has to equal the one in the table: with any other spelling the map would quietly
  // add a null pointer, and BuildProfileMenu uses m_fileMenu without checking it.
  m_fileMenu = menus["&Datei"];
}

// Puts up to five profile names at the top of the file menu under the ids LoadProfile1 onwards.
// With seven names the last two get no entry; with two names the other three ids have no action
// left in m_actions.
void CKentoDlg::BuildProfileMenu(const std::vector<std::string>& names) {
  // The five placeholders give way to the first five profiles of the list.
  for (int k = 0; k < 5; ++k) {
    if (QAction* a = ActionFor(cmd::LoadProfile1 + k)) {
      m_fileMenu->removeAction(a);
      // Deletion is deferred, so the action is taken out of the menu and the dialog by hand to
      // disappear from both at once.
      removeAction(a);
      // Erased for each of the five ids, because a shorter list does not overwrite them all and a
      // pointer to a deleted action would stay behind.
      m_actions.erase(cmd::LoadProfile1 + k);
      // Deferred so that an action whose triggered signal is still being delivered is not
      // destroyed during that call.
      a->deleteLater();
    }
  }
  // Read after the removal, when the first remaining entry is what followed the placeholders,
  // normally the separator. Taken earlier it would be a placeholder that is about to go. For an
  // empty menu value(0) is null, and insertAction then appends.
  QAction* before = m_fileMenu->actions().value(0);
  for (size_t k = 0; k < names.size() && k < 5; ++k) {
    // The ampersand makes the first character of the profile name its mnemonic within the open
    // menu.
    auto* a = new QAction(QString("Lade Konfiguration &%1").arg(QString::fromStdString(names[k])), this);
    int id = cmd::LoadProfile1 + int(k);
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Each entry goes in front of the same fixed action, so the names keep the order of the list.
    // These actions have no shortcut and are not added to the dialog, so the event filter does not
    // see them.
    m_fileMenu->insertAction(before, a);
    m_actions[id] = a;
  }
}

}  // namespace kalvo
