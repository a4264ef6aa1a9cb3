/*
 * Builds the main dialog's menu bar and keyboard shortcuts from one table and ties command ids to
 * the methods that carry them out. RegisterMainMenu enters handlers in a register of the dialog
 * class, while BuildMenu turns the table rows into actions whose trigger passes the id to
 * OnCommand. BuildProfileMenu then replaces the five placeholder entries of the file menu with the
 * real profile names. It needs BuildMenu to have run, since it works on fileMenu_ and actions_.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/EditorWork.h"

namespace kalvo {
namespace {

// Menu 129 and accelerator table 135. A row without menu is an accelerator only.
struct MenuRow {
  const char* menu;  // nullptr: accelerator only; "-" caption: separator
  // "&" marks the letter for the Alt key. Text after \t is display only: it shows a shortcut to
  // the user but does not create one, so it has to be kept in step with keys by hand.
  const char* caption;
  // Passed to OnCommand and used as the key in actions_, where a second row with the same id would
  // replace the first. Separators have 0.
  int id;
  // "F9;Ctrl+F9" gives two shortcuts for one action, and an empty string gives none. The semicolon
  // always separates, so it cannot be used as a key itself.
  const char* keys;  // one or more shortcuts separated by ";"
};

// Row order is menu order, and a menu takes its place in the bar where its first usable row
// stands. Rows belong together by the exact text of the menu field, "&" included; a different
// spelling would open a second menu. Keys must not repeat between rows: Qt treats a shortcut that
// two actions of one window share as ambiguous and triggers neither. A row creates just the entry
// and the key; what the command does is decided by the handler registered for its id.
const MenuRow kMenu[] = {
    {"&Datei", "Konfiguration 1", 40001, ""},
    {"&Datei", "Konfiguration 2", 40002, ""},
    {"&Datei", "Konfiguration 3", 40003, ""},
    {"&Datei", "Konfiguration 4", 40004, ""},
    {"&Datei", "Konfiguration 5", 40005, ""},
    {"&Datei", "-", 0, ""},
    {"&Datei", "Drucker&einstellungen...", 40014, "Ctrl+D"},
    {"&Datei", "Ko&nfigurationseinstellungen...", 40065, "Ctrl+N"},
    {"&Datei", "-", 0, ""},
    {"&Datei", "Zeige &Protokoll", 40021, "Alt+P"},
    {"&Datei", "&Sende Protokoll via E-Mail an...", 40038, ""},
    {"&Datei", "Sql Logfile anzeigen", 40157, "Ctrl+Alt+L"},
    {"&Datei", "Sql Logfile löschen", 40158, ""},
    {"&Datei", "-", 0, ""},
    {"&Datei", "&Beenden", kCmdExit, "Alt+F4"},
    // The searches of the overview and the status of its documents.
    {"Bearbe&iten", "Suche nach Dokumentnummer ...", 40052, "Ctrl+6"},
    {"Bearbe&iten", "Suche nach Kundennummer ...", 40053, "Ctrl+5"},
    {"Bearbe&iten", "Suche nach Kundenname ...", 40054, ""},
    {"Bearbe&iten", "Suche nach PLZ ...", 40055, ""},
    {"Bearbe&iten", "Suche nach Ort ...", 40056, ""},
    {"Bearbe&iten", "Suche nach Betrag ...", 40057, ""},
    {"Bearbe&iten", "Suche nach Anmerkung/Betreff ...", 40058, ""},
    {"Bearbe&iten", "-", 0, ""},
    {"Bearbe&iten", "Dokument-&Status verändern \tSTRG-R", 40029, "Ctrl+R"},
    {"Bearbe&iten", "Mahnungs-&Status verändern", 40059, ""},
    {"Bearbe&iten", "-", 0, ""},
    {"Bearbe&iten", "Setze alle Protokolleinträge auf gedruckt bzw. versendet", 40062, ""},
    {"Bearbe&iten", "Setze alle Protokolleinträge auf Kopie versendet", 40121, ""},
    {"Adresse&n", "Suche nach Adresse ...", 40089, "F6"},
    {"Adresse&n", "Suche nach Adressblock ...", 40113, "Ctrl+Y"},
    {"Adresse&n", "Speichere Adresse in Datenbank", idc::SaveAddressButton, "Ctrl+I"},
    {"Adresse&n", "Zeige MusterL Adresse(n)", 40145, "Ctrl+Shift+M"},
    {"Adresse&n", "Zeige MusterR Adresse(n)", 40147, "Ctrl+Shift+N"},
    {"Adresse&n", "-", 0, ""},
    {"Adresse&n", "Speichere diese Adress-Abfrage ...", 40090, "Alt+F6"},
    {"Adresse&n", "Einlesen einer Adress-Abfrage ...", 40091, "Ctrl+Shift+F6"},
    {"Adresse&n", "Löschen einer Adress-Abfrage ...", 40092, "Shift+F6"},
    {"Adresse&n", "-", 0, ""},
    {"Adresse&n", "&Bearbeite Adresse...", 40019, "Alt+F5"},
    {"Produk&te", "&Suche Produkt", 40080, "F3"},
    {"Produk&te", "Suche in gesamter Produktliste", 40081, "Ctrl+F3"},
    {"Produk&te", "Zeige letzte Produktnummer", 40114, ""},
    {"Produk&te", "&Speichere Produkt in Datenbank", idc::SaveProductButton, "Ctrl+O"},
    {"Produk&te", "&Bearbeite Produkt...", 40020, "Ctrl+F5"},
    {"Produk&te", "Zeige Felder der &ProduktDB ", 40006, ""},
    // Output of the selected document ("Dru&cken": the type letters keep their Alt keys).
    {"Dru&cken", "Drucke &Dokument \tShift-F7", 40036, "Shift+F7"},
    {"Dru&cken", "Drucke Rechnung mit &Zahlschein \tSTRG-ALT-F7", 40025, "Ctrl+Alt+F7"},
    {"Dru&cken", "Drucke Rechnung &ohne Zahlschein \tALT-F7", 40027, "Alt+F7"},
    {"Dru&cken", "Drucke Dokument ... \tSTRG-Shift-F7", 40033, "Ctrl+Shift+F7"},
    {"Dru&cken", "Drucke Zahlschein \tSTRG-Shift-7", 40099, "Ctrl+Shift+7"},
    {"Dru&cken", "Drucke Dokument über Fa&x-Drucker \tALT-F", 40124, "Alt+F"},
    {"Dru&cken", "Drucke Adress-Et&tikette \tALT-Shift-F7", 40024, "Alt+Shift+F7"},
    {"Dru&cken", "-", 0, ""},
    {"Dru&cken", "Drucke Dokument auf PD&F-Datei \tSTRG-7", 40161, "Ctrl+7"},
    {"Dru&cken", "Drucke PDF-Dokument und &versende via E-Mail \tStrg-Alt-7", 40028, "Ctrl+Alt+7"},
    {"Dru&cken", "Versende eine Dokumentkopie via E-Mail ... \tSTRG-Shift-K", 40119, "Ctrl+Shift+K"},
    {"Dru&cken", "Versende Kopien aller unversendeten Dokumente via E-Mail ... \tSTRG-Shift-A", 40120,
     "Ctrl+Shift+A"},
    {"Dru&cken", "-", 0, ""},
    {"Dru&cken", "Drucke bzw. versende allle selektierten Dokumente\tSTRG-ALT-M", 40131, "Ctrl+Alt+M"},
    {"Dru&cken", "Drucke bzw. versende alle nicht-gedr. bzw. nicht-versendeten Dokumente", 40063, ""},
    {"E&xtras", "Wähle Telefonnummer", 40082, "F9;Ctrl+F9"},
    {"E&xtras", "Wähle Handynummer", 40083, "Alt+F9"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Öffnen einer Vorlage ... \tSTRG-F11", 40115, "Ctrl+F11"},
    {"E&xtras", "Öffnen einer Vorlage aus einer Sicherung... \tSTRG-ALT-F11", 40159, "Ctrl+Alt+F11"},
    {"E&xtras", "Speichere diesen Text als Vorlage ...", 40116, "Alt+F11"},
    {"E&xtras", "Löschen einer Vorlage ...", 40117, "Shift+F11"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Sende E-Mail über Mail-Client...", 40112, "Ctrl+F"},
    {"E&xtras", "Zeige Html-Vorschau von E-Mails", 40125, "Ctrl+H"},
    {"E&xtras", "Drucke E-Mail oder SMS", 40111, "Alt+Shift+7"},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Zeige Straßenkarte um Kundenadresse", 40163, "Ctrl+Alt+S"},
    {"E&xtras", "Zeige Kalvento Verzeichnisse...", 40168, ""},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Markierte Adressen als CSV-Datei Speichern...", 40109, ""},
    {"E&xtras", "-", 0, ""},
    {"E&xtras", "Sende Nachricht an alle Kalvento-Clients...", 40126, ""},
    {"E&xtras", "Dokument - Sperre aktivieren/deaktivieren \tSTRG-X", 40127, "Ctrl+X"},
    // The item grid. Alt+letters choose document types, so no menu takes their mnemonics
    // ("E&xtras" leaves Alt+E to the e-mail type).
    {"Produktliste", "Gehezu Feld 'Menge' \tSTRG-M", 40007, "Ctrl+M"},
    {"Produktliste", "Gehezu Feld 'Kurzbezeichnung' \tSTRG-K", 40010, "Ctrl+K"},
    {"Produktliste", "Gehezu Feld 'Bezeichnung' \tSTRG-B", 40011, "Ctrl+B"},
    {"Produktliste", "Gehezu Feld 'MWSt' \tSTRG-T", 40012, "Ctrl+T"},
    {"Produktliste", "Gehezu Feld 'EinzelPreis \tSTRG-P", 40013, "Ctrl+P"},
    {"Produktliste", "-", 0, ""},
    {"Produktliste", "Positioniere das aktuelle Produkt nach Oben \t+", 40086, ""},
    {"Produktliste", "Positioniere das aktuelle Produkt nach Unten \t-", 40087, ""},
    {"Produktliste", "Umschalten zwischen großer und kleiner Produktliste \tF12", 40088, "F12"},
    {"Produktliste",
     "Entsprechend mehrerer MwSt. Sätze wird die Spaltenbreite 'Bezeichnung' angepaßt\tSTRG-W", 40129,
     "Ctrl+W"},
    {"Produktliste", "&Berechne Zwischensummen", 40009, "Ctrl+E"},
    // Popup 186 opens with these: the period, the type filters, the customer's documents.
    {"Aus&wahl", "Wähle den Anzeigezeitraum ...", 40084, ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Zeige Rechnungen", 1092, ""},
    {"Aus&wahl", "Zeige Proforma-Rechnungen", 40156, ""},
    {"Aus&wahl", "Zeige Angebote", 1094, ""},
    {"Aus&wahl", "Zeige Auftragsbestätigungen", 40123, ""},
    {"Aus&wahl", "Zeige Lieferscheine", 1093, ""},
    {"Aus&wahl", "Zeige Kostenvoranschläge", 1102, ""},
    {"Aus&wahl", "Zeige Quittungen", 40133, ""},
    {"Aus&wahl", "Zeige Briefe", 1096, ""},
    {"Aus&wahl", "Zeige E-Mails", 1098, ""},
    {"Aus&wahl", "Zeige SMS", 1097, ""},
    {"Aus&wahl", "Zeige Mahnungen", 1095, ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Zeige alle Dokumente an den aktuell selektierten Kunden", 1099, "Ctrl+J"},
    {"Aus&wahl", "Zeige alle Dokumenttypen", 1101, "Ctrl+Alt+A"},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Drucke Rechnungsübersicht der &bezahlten Rechnungen", 40096, ""},
    {"Aus&wahl", "Drucke Rechnungsliste aller Rechnungen", 40097, ""},
    {"Aus&wahl", "Speichere Rechnungsliste aller Rechnungen als *.csv Tabelle ...", 40098, ""},
    {"Aus&wahl", "-", 0, ""},
    {"Aus&wahl", "Gesamt - &Umsatzentwicklung...", 40140, ""},
    {"Aus&wahl", "Top 30 &Kunden (nach Umsatz)...", 40136, ""},
    {"Aus&wahl", "Top 30 &Schuldner (nach Umsatz)...", 40137, ""},
    {"Aus&wahl", "Top 30 &Produkte (nach Umsatz)...", 40138, ""},
    {"Aus&wahl", "Ein&zelrechnungsnachweis für den aktuell selektierten Kunden im Anzeigezeitraum...", 40141,
     ""},
    {"Aus&wahl", "T&agesrechnungsliste...", 40142, ""},
    {"&Tastenkombinationen", "Speichere Dokument \tF2", 40118, "F2"},
    {"&Tastenkombinationen", "&Lösche markierte(s) Dokument(e) \tSTRG-L", 40031, "Ctrl+L"},
    {"&Tastenkombinationen", "Generiere &Mahnung(en) aus unbezahlten Rechnungen \tALT-M", 40040, "Alt+M"},
    {"&Hilfe", "&Hilfe", 40093, "F1"},
    {"&Hilfe", "&Zeige das OnlineFenster (Ein/Aus)", 40066, "F8"},
    {"&Hilfe", "-", 0, ""},
    {"&Hilfe", "Onlineprüfung ob neuere Version verfügbar", 40070, ""},
    {"&Hilfe", "Update&informationen anzeigen...", 40105, ""},
    {"&Hilfe", "&Update vom http-Server einspielen...", 40050, ""},
    {"&Hilfe", "-", 0, ""},
    {"&Hilfe", "&Lizenzvereinbarung anzeigen", 40048, ""},
    {"&Hilfe", "&Über Kalvento", 40049, ""},
    {nullptr, "", 40100, "Ctrl+Alt+B"},
    {nullptr, "", 40085, "Ctrl+Z"},
    {nullptr, "", 40008, "Ctrl+A"},
    {nullptr, "", idc::ResetRecipientButton, "Ctrl+1"},
    // Document types (table 135; the menu is popup 154 at the title).
    {nullptr, "", 40039, "Alt+R"},
    {nullptr, "", 40043, "Alt+A"},
    {nullptr, "", idc::OrderConfirmationBitmap, "Alt+U"},
    {nullptr, "", 40044, "Alt+L"},
    {nullptr, "", 40045, "Alt+K"},
    {nullptr, "", 40132, "Alt+Q"},
    {nullptr, "", 40046, "Alt+B"},
    {nullptr, "", 40047, "Alt+E"},
    {nullptr, "", 40042, "Alt+S"},
    {nullptr, "", 40060, "Alt+1"},
    {nullptr, "", 40061, "Alt+2"},
    {nullptr, "", 40165, "Alt+4"},
    // Item grid, product input line, conditions.
    {nullptr, "", idc::AddProductLineButton, "F5"},
    {nullptr, "", 40143, "Alt+Z"},
    {nullptr, "", 40150, "Alt+Up"},
    {nullptr, "", 40149, "Alt+Down"},
    {nullptr, "", 40151, "Alt+Left"},
    {nullptr, "", 40152, "Alt+Right"},
    {nullptr, "", idc::ResetProductLineButton, "Ctrl+3"},
    {nullptr, "", idc::ClearGridButton, "Ctrl+2"},
    {nullptr, "", 40130, "Ctrl+U"},
    {nullptr, "", 40154, "Ctrl+G"},
    {nullptr, "", idc::ConditionsButton, "Alt+O"},
    {nullptr, "", 40110, "Ctrl+Alt+P"},

    // Output: the print button, the invoice set, the letter service and the preview.
    {nullptr, "", idc::PrintButton, "F7"},
    {nullptr, "", 40032, "Ctrl+S"},
    {nullptr, "", 40035, "Alt+7"},
    {nullptr, "", 40034, "Ctrl+F7"},
    {nullptr, "", 40102, "Ctrl+Alt+Return;Ctrl+Alt+Enter"},
    {nullptr, "", 40146, "Ctrl+F6"},
    {nullptr, "", idc::SearchFieldButton, "F11"},
    {nullptr, "", 40160, "Ctrl+Alt+U"},
    {nullptr, "", idc::SaveChangesButton, "F4"},
};

using Handler = void (CKentoDlg::*)();
// Pairs an id with a method of the dialog that takes no arguments. A handler that needs the
// command id, such as the one for the profiles, is registered separately in RegisterMainMenu.
struct CommandRow {
  int id;
  Handler handler;
};

// Handlers of the frame and its commands.
const CommandRow kCommands[] = {
    {kCmdExit, &CKentoDlg::OnAppExit},
    {40021, &CKentoDlg::OnShowLog},
    {40038, &CKentoDlg::OnMailLog},
    {40157, &CKentoDlg::OnShowSqlLog},
    {40158, &CKentoDlg::OnDeleteSqlLog},
    {40100, &CKentoDlg::OnEditConfigFile},
    {40082, &CKentoDlg::OnDialPhone},
    {40083, &CKentoDlg::OnDialMobile},
    {idc::ResetRecipientButton, &CKentoDlg::OnResetAddressFields},
    {40116, &CKentoDlg::OnSaveTemplate},
    {40117, &CKentoDlg::OnDeleteTemplate},
    {40163, &CKentoDlg::OnShowStreetMap},
    {40168, &CKentoDlg::OnShowDirectories},
    {40048, &CKentoDlg::OnShowAgreement},
    {40049, &CKentoDlg::OnAbout},
    {40015, &CKentoDlg::OnTestMail},
};

// Must agree with the first five rows of kMenu and with the number 40001 in BuildProfileMenu,
// since the profile index is the distance from it.
constexpr int kCmdLoadFirstProfile = 40001;

// One function serves all five commands, because the register hands over the id: 40003 - 40001 = 2
// loads the third profile.
void LoadProfileOfCommand(CKentoDlg& dlg, int command) {
  dlg.OnLoadConfiguration(command - kCmdLoadFirstProfile);
}

}  // namespace

// Enters the handlers with the class and not with one dialog, so it needs no dialog to exist. It
// has to run before the first of these commands is triggered.
void RegisterMainMenu() {
  for (const CommandRow& c : kCommands) CKentoDlg::RegisterCommand(c.id, c.handler);
  // Profiles 0 to 4.
  for (int k = 0; k < 5; ++k)
    CKentoDlg::RegisterCommand(kCmdLoadFirstProfile + k, LoadProfileOfCommand);
  // Ctrl+A reaches this command through the accelerator row in kMenu. It moves the focus to the
  // selection list and selects nothing itself.
  CKentoDlg::RegisterCommand(40008, [](CKentoDlg& dlg) { dlg.Control(idc::SelectionList)->setFocus(); });
}

// Makes one pass over kMenu. A row with a menu becomes an entry there, a row without one becomes
// an action that belongs to the dialog alone; both kinds get their keys and the same connection to
// OnCommand.
void CKentoDlg::BuildMenu() {
  // Only finds a menu again by its text. The map sorts its keys, but the order in the bar comes
  // from the calls to addMenu.
  std::map<std::string, QMenu*> menus;
  for (const MenuRow& row : kMenu) {
    // A command whose dialog is not built yet gets neither entry nor key.
    if (CommandWithheld(row.id)) continue;
    QAction* action = nullptr;
    if (row.menu) {
      // A reference into the map: operator[] creates a null pointer for a new text, and the next
      // line fills it in place. Since withheld rows were skipped before, a menu whose rows are all
      // withheld is never created.
      QMenu*& m = menus[row.menu];
      if (!m) m = menuBar_->addMenu(QString::fromUtf8(row.menu));
      if (std::string(row.caption) == "-") {
        m->addSeparator();
        // Leaves before the action part, so separators get no shortcut and their id 0 does not
        // enter actions_.
        continue;
      }
      action = m->addAction(QString::fromUtf8(row.caption));
    } else {
      // No menu owns this action, so the dialog becomes its parent and deletes it in the end.
      action = new QAction(this);
    }
    addAction(action);  // shortcuts work while the dialog is active, menu open or not
    action->setData(row.id);
    // Empty parts are skipped, so "" gives an empty list and the action stays without a shortcut.
    // "Ctrl+Alt+Return;Ctrl+Alt+Enter" gives two entries, because Qt tells the main Enter key from
    // the one on the number pad.
    QList<QKeySequence> keys;
    for (const QString& k : QString::fromUtf8(row.keys).split(';', Qt::SkipEmptyParts))
      keys << QKeySequence(k);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // Copied for the lambda, which runs long after this pass of the loop has ended.
    int id = row.id;
    connect(action, &QAction::triggered, this, [this, id] {
      // "Beenden" as the user chooses it asks before typed work is lost; the exit command that
      // the program and its callers post does not.
      if (id == kCmdExit && !MayEndWithEditorWork(*this)) return;
      OnCommand(id);
    });
    // ActionFor and BuildProfileMenu find the action by its id later on.
    actions_[id] = action;
  }
  // The map ends with this method, but the menus live on in the menu bar. The text has to match
  // the first column of kMenu exactly; any other would yield a null pointer here, which
  // BuildProfileMenu would then use.
  fileMenu_ = menus["&Datei"];
}

// May be called again with another list, as it first removes whatever stands under the five ids,
// placeholders or earlier profiles.
void CKentoDlg::BuildProfileMenu(const std::vector<std::string>& names) {
  // The five placeholders give way to the first five profiles of the list.
  for (int k = 0; k < 5; ++k) {
    // Null for an id that has no action, for example 40004 after a list of only three names.
    if (QAction* a = ActionFor(40001 + k)) {
      fileMenu_->removeAction(a);
      // BuildMenu added the placeholders both to the menu and to the dialog, so they have to leave
      // both.
      removeAction(a);
      // Erased before the deletion, so that actions_ never holds a pointer to a deleted action.
      actions_.erase(40001 + k);
      // Deletes only when control is back in the event loop. If the list is rebuilt while one of
      // these entries is still handling its own trigger, the action stays valid until that has
      // returned.
      a->deleteLater();
    }
  }
  // The first entry left after the removal. Inserting each profile before this same entry keeps
  // them in list order at the top. In an empty menu value(0) is null, and insertAction then
  // appends.
  QAction* before = fileMenu_->actions().value(0);
  // Position k gets id 40001 + k, from which LoadProfileOfCommand gets back k. Three names fill
  // 40001 to 40003 and leave the other two ids without an action; names after the fifth get no
  // entry.
  for (size_t k = 0; k < names.size() && k < 5; ++k) {
    // The "&" before the name makes its first character the Alt key of the entry, so a profile
    // called "2" is reached with 2.
    auto* a = new QAction(QString("Lade Konfiguration &%1").arg(QString::fromStdString(names[k])), this);
    int id = 40001 + int(k);
    a->setData(id);
    // Goes straight to OnCommand. The question about unsaved typing in BuildMenu concerns only the
    // exit command and is not needed here.
    connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    fileMenu_->insertAction(before, a);
    actions_[id] = a;
  }
}

}  // namespace kalvo
