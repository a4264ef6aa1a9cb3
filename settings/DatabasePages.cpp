/*
 * Describes three settings pages as data: their controls, the buttons with their actions, the data
 * sources and the order in which keys are written. Each page function builds its PageSpec once, on
 * the first call, and returns the same object afterwards. The helpers append matching entries to
 * several lists of the spec, and these are linked by control ids and by the index of a data
 * source, so the order of the calls matters. The Take functions put what the user picked into the
 * fields of a running page.
 */
#include "settings/DatabasePages.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "data/TableFields.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;
using Value = std::optional<std::string>;

// Pairs of description and pattern separated by '|', with a double '|' at the end.
const char* const kDatabaseFiles = "MS-Access Dateien|*.mdb|Alle Dateien|*.*||";

// One column mapping: its label, edit, "..." button and key.
struct ColumnRow {
  // The button does not hold a value itself; AddColumnRows makes it a picker that targets the edit
  // of the same row.
  const char* label;
  int edit, button;
  const char* key;
};

// The data-source block of a page: its fields, buttons and keys.
struct SourceBlock {
  // The pages fill this by position, and the ids do not run in that order: on the address page,
  // table is 1162 but uid 1163. A swapped pair would still compile and tie a key to the wrong
  // control.
  int dsn, odbcButton, fileButton, uid, pwd, table, tablesButton, top;
  const char* dsnKey;
  const char* uidKey;
  const char* pwdKey;
  const char* tableKey;
  const char* topKey;
};

// The address and product pages frame each part of the block with its own caption
// (topGroup given); the document-store page keeps a table's block in one frame.
void AddSourceRows(PageSpec& spec, const SourceBlock& b, const char* topGroup,
                   const char* topNote, int connectionKind, bool productColumns) {
  auto& c = spec.controls;
  // Without topGroup the rows get no frames of their own, so the caller has to open one first, and
  // the edits carry their own labels instead of empty ones.
  if (topGroup) {
    c.push_back({0, K::Group, "ODBC Data Source Name (System DSN)"});
    c.push_back({0, K::Text, "oder MS-Access-Datei beginnend mit '!'"});
  }
  c.push_back({b.dsn, K::Edit, topGroup ? "" : "Datenquelle", b.dsnKey});
  c.push_back({b.odbcButton, K::Button, "ODBC...", nullptr, C::Plain, X::None, kSameLine});
  c.push_back({b.fileButton, K::Button, "MS-Access...", nullptr, C::Plain, X::None, kSameLine});
  if (topGroup) c.push_back({0, K::Group, "User ID / Passwort"});
  c.push_back({b.uid, K::Edit, "User ID", b.uidKey});
  c.push_back({b.pwd, K::Password, "Passwort", b.pwdKey, C::Password, X::None, kSameLine});
  if (topGroup) c.push_back({0, K::Group, "Tabelle"});
  c.push_back({b.table, K::Edit, topGroup ? "" : "Tabelle", b.tableKey});
  c.push_back({b.tablesButton, K::Button, "Tabellen...", nullptr, C::Plain, X::None, kSameLine});
  if (topGroup) c.push_back({0, K::Group, topGroup});
  c.push_back({b.top, K::Check, "Top", b.topKey});
  if (topNote) c.push_back({0, K::Text, topNote, nullptr, C::Plain, X::None, kSameLine});
  // Taken before the push, so it is the index the new source is about to get. The three buttons
  // below carry it to find their connection; pushing the source first would make them point one
  // too far.
  const int source = int(spec.sources.size());
  spec.sources.push_back({b.dsn, b.uid, b.pwd, b.table, b.top, connectionKind, productColumns});
  // Both the ODBC and the Access button target the dsn field: a data source name and a file path
  // share it, told apart by the leading '!'.
  spec.buttons.push_back({b.odbcButton, ButtonAction::PickDataSource, b.dsn, nullptr, nullptr, source});
  spec.buttons.push_back(
      {b.fileButton, ButtonAction::PickAccessFile, b.dsn, kDatabaseFiles, "*.mdb", source});
  spec.buttons.push_back({b.tablesButton, ButtonAction::PickTable, b.table, nullptr, nullptr, source});
}

// source is an index into spec.sources, so AddSourceRows has to have run for that source. Every
// row adds two controls but one button entry, whose target is the row's edit.
void AddColumnRows(PageSpec& spec, std::initializer_list<ColumnRow> rows, int source) {
  for (const ColumnRow& r : rows) {
    spec.controls.push_back({r.edit, K::Edit, r.label, r.key});
    spec.controls.push_back({r.button, K::Button, "...", nullptr, C::Plain, X::None, kSameLine});
    spec.buttons.push_back({r.button, ButtonAction::PickColumn, r.edit, nullptr, nullptr, source});
  }
}

// Entries made here name just the key; a value that must be computed gets its own entry with a
// function, as ANREDEPOSITION does.
void AddWrites(PageSpec& spec, std::initializer_list<const char*> keys) {
  for (const char* key : keys) spec.writeOrder.push_back({key});
}

// The two samples hold the same address and differ in the place of the person's name: after the
// company lines in the first, before them in the second. They stand side by side below the radio
// buttons.
const char* const kSampleA = "Muster Handels GmbH\nFiliale Wien-Mitte\nHerrn Max Muster\n"
                             "Hauptstraße 1\n1010 Wien";
const char* const kSampleB = "Herrn Max Muster\nMuster Handels GmbH\nFiliale Wien-Mitte\n"
                             "Hauptstraße 1\n1010 Wien";

}  // namespace

// An empty name changes nothing, so the Top switch keeps its state as well. A real choice clears
// Top, since that setting belonged to the source used before.
void TakeDataSource(PageState& state, const DataSourceGroup& group, const std::string& name) {
  if (name.empty()) return;
  state.Text(group.dsn) = name;
  state.SetNumber(group.top, 0);
}

void TakeDatabaseFile(PageState& state, const DataSourceGroup& group, const std::string& path) {
  // The '!' marks a file instead of a data source name, as the note on the page tells the user.
  // Without it the path would read as a DSN.
  state.Text(group.dsn) = "!" + path;
  state.SetNumber(group.top, 0);
}

// Top is left alone here: another table does not change the kind of database behind it.
void TakeTable(PageState& state, const DataSourceGroup& group, const std::string& table) {
  if (!table.empty()) state.Text(group.table) = table;
}

void TakeColumn(PageState& state, int field, const std::string& column) {
  // The column joins what the field already holds instead of replacing it, so one field can be
  // mapped to several columns by picking repeatedly.
  if (!column.empty()) state.Text(field) = AppendColumn(state.Text(field), column);
}

const PageSpec& CAdressenPage() {
  static const PageSpec spec = [] {
    PageSpec s{"CAdressen", 166, "Adressen", {}, {}, {}, {}};
    // The only source of this page, so it gets index 0, which the column pickers below use as a
    // fixed number.
    AddSourceRows(s,
                  {1161, 1175, 1187, 1163, 1164, 1162, 1188, 1165, "ODBCDSN", "ODBCUID",
                   "ODBCPWD", "ODBCTABLE", "ODBCTOP"},
                  "SQL Limit Kommando", " (z.B. für MS-Datenbanken)", 0, false);
    auto& c = s.controls;
    c.push_back({0, K::Group, "Kundennummern Additionskonstante"});
    c.push_back({0, K::Text, "wird zur angegebenen ID Ihrer\nDatenbank addiert"});
    c.push_back({1166, K::Edit, "", "ODBCKUNDENNRADDITION"});
    c.push_back({0, K::Group, "Adressformatierung"});
    // The key sits on the first button of the pair, and the second has none. Field 1402 holds the
    // choice for both: 0 is (A), 1 is (B). The stored setting counts the other way round, which
    // the init and write functions at the end of this page translate.
    c.push_back({1402, K::Radio, "Adressformatierung (A)", "ANREDEPOSITION", C::Page, X::None,
                 kAtOnce});
    c.push_back({1403, K::RadioNext, "Adressformatierung (B)", nullptr, C::Plain, X::None,
                 kSameLine});
    c.push_back({0, K::Text, kSampleA});
    c.push_back({0, K::Text, kSampleB, nullptr, C::Plain, X::None, kSameLine});
    c.push_back({1388, K::Check, "Leerzeile nach Straße im Empfängerblock", "STRASSENZUSATZZEILE",
                 C::Plain, X::None, kAtOnce});
    c.push_back({0, K::Group, "SQL Logfile aktivieren"});
    c.push_back({1401, K::Check, "für alle ODBC Aktivitäten", "KALVOSQLLOGFILE", C::Plain, X::None,
                 kAtOnce});
    c.push_back({0, K::Text, "(Anzeigen mit STRG-ALT-L)", nullptr, C::Plain, X::None, kSameLine});
    c.push_back({0, K::Group, "Weitere Feldzuordnungen für Dokument-Variable"});
    c.push_back({0, K::Text, "!!Variablenbezeichnung"});
    c.push_back({0, K::Text, "Feld(er)", nullptr, C::Plain, X::None, kSameLine});
    c.push_back({0, K::Text, "Auswahl", nullptr, C::Plain, X::None, kSameLine});
    // Each variable has two stored texts, the label the user gives it and the column or columns it
    // is filled from, hence two keys per row. Only the column edit has a picker.
    const struct {
      int label, edit, button;
      const char *labelKey, *key;
    } variables[] = {{1222, 1210, 1217, "VARBEZ1", "ODBCVAR1"}, {1223, 1213, 1218, "VARBEZ2", "ODBCVAR2"},
                     {1224, 1214, 1219, "VARBEZ3", "ODBCVAR3"}, {1225, 1215, 1220, "VARBEZ4", "ODBCVAR4"},
                     {1226, 1216, 1221, "VARBEZ5", "ODBCVAR5"}};
    for (const auto& v : variables) {
      c.push_back({v.label, K::UpperCase, "", v.labelKey});
      c.push_back({v.edit, K::Edit, "", v.key, C::Plain, X::None, kSameLine});
      c.push_back({v.button, K::Button, "...", nullptr, C::Plain, X::None, kSameLine});
      s.buttons.push_back({v.button, ButtonAction::PickColumn, v.edit, nullptr, nullptr, 0});
    }
    c.push_back({1282, K::Button, "Einstellungen für die 'persönliche Anrede' ..."});
    // Opens no picker, so there is no target field (0) and no source (-1); the action just posts a
    // command to the main window and leaves the page state untouched.
    s.buttons.push_back({1282, ButtonAction::Page, 0, nullptr, nullptr, -1,
                         [](PageState&) { PostMainCommand(40110); }});
    c.push_back({0, K::Group, "Feldzuordnungen", nullptr, C::Plain, X::None, kRightColumn});
    // Some keys differ from their label: the UID column is stored under ODBCXUID, because ODBCUID
    // is the login of the data source, and SMS is stored under ODBCHANDY. The button ids do not
    // follow from the edit ids by a fixed offset, so both are given.
    AddColumnRows(s,
                  {{"ID", 1167, 1168, "ODBCID"},
                   {"Titel", 1202, 1207, "ODBCTITEL"},
                   {"Vorname", 1203, 1208, "ODBCVORNAME"},
                   {"Zuname", 1206, 1209, "ODBCZUNAME"},
                   {"Name3", 1169, 1185, "ODBCNAME3"},
                   {"Name1", 1170, 1186, "ODBCNAME1"},
                   {"Name2", 1171, 1189, "ODBCNAME2"},
                   {"Strasse", 1172, 1190, "ODBCSTRASSE"},
                   {"Land", 1173, 1191, "ODBCLAND"},
                   {"PLZ", 1174, 1192, "ODBCPLZ"},
                   {"Ort", 1176, 1193, "ODBCORT"},
                   {"UID", 1177, 1194, "ODBCXUID"},
                   {"Telefon", 1178, 1195, "ODBCTELEFON"},
                   {"Fax", 1179, 1196, "ODBCFAX"},
                   {"E-Mail", 1180, 1197, "ODBCEMAIL"},
                   {"SMS", 1181, 1198, "ODBCHANDY"},
                   {"Datum", 1211, 1212, "ODBCDATUM"},
                   {"Optional", 1182, 1199, "ODBCOPTIONAL"},
                   {"Info", 1227, 1228, "ODBCINFO"},
                   {"KundenNr.", 1183, 1200, "ODBCKUNDENNUMMER"},
                   {"Sortieren n.", 1204, 1205, "ODBCSORT"},
                   {"Auto-Felder", 1184, 1201, "ODBCAUTO"}},
                  0);
    // Together with the ANREDEPOSITION entry below, this names every key bound to a control above,
    // in an order of its own that differs from the layout. When a keyed field is added or dropped,
    // both places have to change.
    AddWrites(s, {"ODBCDSN", "ODBCUID", "ODBCPWD", "ODBCTABLE", "ODBCTOP", "ODBCKUNDENNRADDITION",
                  "ODBCAUTO", "ODBCSORT", "ODBCID", "ODBCEMAIL", "ODBCFAX", "ODBCKUNDENNUMMER",
                  "ODBCLAND", "ODBCNAME1", "ODBCNAME2", "ODBCNAME3", "ODBCOPTIONAL", "ODBCINFO",
                  "ODBCORT", "ODBCPLZ", "ODBCHANDY", "ODBCSTRASSE", "ODBCTELEFON", "ODBCXUID",
                  "ODBCTITEL", "ODBCVORNAME", "ODBCZUNAME", "ODBCDATUM", "ODBCVAR1", "ODBCVAR2",
                  "ODBCVAR3", "ODBCVAR4", "ODBCVAR5", "VARBEZ1", "VARBEZ2", "VARBEZ3", "VARBEZ4",
                  "VARBEZ5", "STRASSENZUSATZZEILE", "KALVOSQLLOGFILE"});
    // Turns the radio index back into the stored value: (A) is index 0 and gives "1", (B) is index
    // 1 and gives "0".
    s.writeOrder.push_back({"ANREDEPOSITION", [](PageState& st) -> Value {
                              return std::string(st.Number(1402) == 0 ? "1" : "0");
                            }});
    // The reverse of the write above: a setting of 1 selects (A), and any other value selects (B).
    s.init = [](PageState& st) { st.SetNumber(1402, Config().ANREDEPOSITION == 1 ? 0 : 1); };
    return s;
  }();
  return spec;
}

const PageSpec& CProduktePage() {
  static const PageSpec spec = [] {
    PageSpec s{"CProdukte", 168, "Produkte", {}, {}, {}, {}};
    // Control ids are unique only within a page: 1170 is the data source here but the Name1 column
    // on the address page. The last two arguments mark the source as connection kind 1 with
    // product columns.
    AddSourceRows(s,
                  {1170, 1182, 1183, 1172, 1173, 1171, 1194, 1174, "ODBCPRDSN", "ODBCPRUID",
                   "ODBCPRPWD", "ODBCPRTABLE", "ODBCPRTOP"},
                  "SQL Limit Kommando (z.B. für MS-Datenbanken)", nullptr, 1, true);
    auto& c = s.controls;
    c.push_back({0, K::Group, ""});
    c.push_back({1396, K::Check, "Eindeutige Produktnummernsuche", "PRODUKTNREINDEUTIG",
                 C::Inverted});
    // Carries the flag for always hidden, yet its key stays in the write list below, so the
    // setting remains part of the page.
    c.push_back({1370, K::Check, "Dieser Preis beinhaltet die MwSt", "ODBCPRINKLMWST", C::Plain,
                 X::None, kAtOnce | kAlwaysHidden});
    c.push_back({0, K::Group, "Feldzuordnungen", nullptr, C::Plain, X::None, kRightColumn});
    AddColumnRows(s,
                  {{"ID", 1179, 1181, "ODBCPRID"},
                   {"Stück", 1180, 1189, "ODBCPRSTUECK"},
                   {"ProduktNr.", 1175, 1190, "ODBCPRKURZBEZ"},
                   {"Preisstaffel", 1184, 1196, "ODBCPRSTAFFEL"},
                   {"Bezeichnung", 1176, 1191, "ODBCPRBEZ"},
                   {"MwSt.", 1177, 1192, "ODBCPRMWST"},
                   {"Preis", 1178, 1193, "ODBCPRPREIS"},
                   {"Sortieren n.", 1195, 1204, "ODBCPRSORT"},
                   {"Auto-Felder", 1188, 1203, "ODBCPRAUTO"}},
                  0);
    // Names the same keys as the controls above, the hidden price switch included, but in a
    // different order.
    AddWrites(s, {"ODBCPRDSN", "ODBCPRTABLE", "ODBCPRUID", "ODBCPRPWD", "ODBCPRTOP", "ODBCPRAUTO",
                  "ODBCPRBEZ", "ODBCPRID", "ODBCPRKURZBEZ", "ODBCPRSTUECK", "ODBCPRMWST",
                  "ODBCPRPREIS", "ODBCPRSORT", "ODBCPRSTAFFEL", "ODBCPRINKLMWST",
                  "PRODUKTNREINDEUTIG"});
    // The column list is read with the running settings, still those from before this OK: the
    // reload after OK brings the new ones.
    s.afterApply = [](PageState& state) {
      const TableFieldsRead read = ReadProductTableFields();
      // Told before what the keys told: it is the moment the read ran.
      if (!read.failure.Ok()) state.notices.insert(state.notices.begin(), read.failure.Message());
    };
    return s;
  }();
  return spec;
}

const PageSpec& CUebersichtPage() {
  static const PageSpec spec = [] {
    PageSpec s{"CUebersicht", 169, "Dok. Übersicht", {}, {}, {}, {}};
    // One entry per table, with its own frame, source block, column for the automatic fields and
    // connection kind (2 and 3), so that a single loop can build both.
    const struct {
      const char* group;
      SourceBlock block;
      int autoEdit, autoButton;
      const char* autoKey;
      int kind;
    } tables[] = {
        {"Adressübersicht",
         {1184, 1185, 1186, 1187, 1189, 1190, 1191, 1192, "ODBCPROTADRDSN", "ODBCPROTADRUID",
          "ODBCPROTADRPWD", "ODBCPROTADRTABLE", "ODBCPROTADRTOP"},
         1200, 1202, "ODBCPROTADRAUTO", 2},
        {"Produkte",
         {1188, 1197, 1198, 1194, 1195, 1193, 1199, 1196, "ODBCPROTPRDSN", "ODBCPROTPRUID",
          "ODBCPROTPRPWD", "ODBCPROTPRTABLE", "ODBCPROTPRTOP"},
         1201, 1203, "ODBCPROTPRAUTO", 3},
    };
    for (const auto& t : tables) {
      // Read before AddSourceRows appends the source: 0 for the addresses, 1 for the products.
      // Taken afterwards, it would send the column picker to an index past its own table.
      const int source = int(s.sources.size());
      s.controls.push_back({0, K::Group, t.group});
      // No topGroup, so the frame pushed just above holds the whole block, and the edits are
      // labelled "Datenquelle" and "Tabelle".
      AddSourceRows(s, t.block, nullptr, nullptr, t.kind, false);
      AddColumnRows(s, {{"Auto-Felder", t.autoEdit, t.autoButton, t.autoKey}}, source);
      // Called inside the loop, so all keys of the address table come before those of the product
      // table; within each, the Top key is last.
      AddWrites(s, {t.block.dsnKey, t.block.uidKey, t.block.pwdKey, t.block.tableKey, t.autoKey,
                    t.block.topKey});
    }
    return s;
  }();
  return spec;
}

}  // namespace kalvo
