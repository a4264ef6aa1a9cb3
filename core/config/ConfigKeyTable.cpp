/*
 * Holds the table that ties configuration names to the way their values are stored: a form, a
 * ConfigValues member or a print element, an optional rule and flags. MatchingKeys takes the key
 * text of a line and returns the entries that apply to it in table order, found through an index
 * built once; FindConfigKey looks up one exact name. ConfigValueText, StartValueText and
 * CopyConfigValue start from a key's target and read or copy the value held in a ConfigValues
 * object. The table is constant, so pointers to its entries stay valid.
 */
#include "core/config/ConfigKeyTable.h"

#include <algorithm>
#include <unordered_map>

#include "core/NumberText.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/PrintLayout.h"

namespace kalvo {
namespace {

using C = ConfigValues;
using F = ConfigForm;
namespace r = rules;

// Makes one small function for each layout member, so that the table can hold a plain function
// pointer. Layout() is asked when a value is stored, not when the table is built, so the element
// always comes from the layout that is current then.
template <PrintElement PrintLayout::*Member>
PrintElement& El() {
  return Layout().*Member;
}
// This element belongs to AddressBlock() and not to PrintLayout, so the El template cannot reach
// it and it needs a function of its own.
PrintElement& AddressLabel() { return AddressBlock().addressBlock; }

using L = PrintLayout;
// ApplyElementParts reads these letters by position, so their order is the order of the parts in
// the configuration value. Changing a letter here changes the meaning of existing files for all
// the keys that share this string.
constexpr std::string_view kLabel = "xyat";  // x, y, alignment, text

// The ladder. Where one name begins with another (SEITENNUMMERN, SMSABSENDER, DATUM), the
// order and the flags decide which actions a line runs; keep them as they stand.
const std::vector<ConfigKey> kKeys = {
    {"ODBCPRKORRPREIS", F::Decimal, &C::ODBCPRKORRPREIS},
    {"WAEHRUNGSFORMAT", F::IntegerByDecimal, &C::WAEHRUNGSFORMAT},
    {"KONDITIONENANZ", F::IntegerByDecimal, &C::KONDITIONENANZ},
    {"KOPIEREDOKUMENTE", F::IntegerByDecimal, &C::KOPIEREDOKUMENTE},
    {"MAHNSTUFE", F::IntegerByDecimal, &C::MAHNSTUFE},
    {"WAEHRUNGIST", F::IntegerByDecimal, &C::WAEHRUNGIST},
    {"PRODUKTNUMMER", F::IntegerByDecimal, &C::PRODUKTNUMMER},
    {"BARCODETYPE", F::IntegerByDecimal, &C::BARCODETYPE},
    {"EINZELPREISE", F::IntegerByDecimal, &C::EINZELPREISE},
    {"STANDARDMWST", F::Text, &C::STANDARDMWST},
    {"DOCBEARBEITER", F::Text, &C::DOCBEARBEITER},
    {"UPDATEURL", F::Text, &C::UPDATEURL, r::UpdateUrl},
    {"SERVERNAME", F::Text, &C::SERVERNAME},
    {"NETTOTEXT", F::Text, &C::NETTOTEXT},
    {"STEUERNRBEZ", F::List, {}, nullptr, 0, El<&L::taxNumberLabel>, kLabel},
    {"STEUERNRTEXT", F::List, {}, nullptr, 0, El<&L::taxNumber>, kLabel},
    {"PDFSICHERUNGSPFAD", F::Text, &C::PDFSICHERUNGSPFAD, r::PdfBackupFolder},
    {"ZAHLUNGTXT", F::Text, &C::ZAHLUNGTXT, r::StripPaymentPrefix},
    {"QUITTUNGVORLAGE", F::Text, &C::QUITTUNGVORLAGE, r::ReceiptTemplate},
    {"ANREDETEXT1", F::Text, &C::ANREDETEXT1},
    {"ANREDETEXT2", F::Text, &C::ANREDETEXT2},
    {"ANREDETEXT3", F::Text, &C::ANREDETEXT3},
    {"ANREDETEXT4", F::Text, &C::ANREDETEXT4},
    {"ANREDETEXT5", F::Text, &C::ANREDETEXT5},
    {"ANREDELEER", F::Text, &C::ANREDELEER},
    {"EIGENERLAENDERCODE", F::Integer, &C::EIGENERLAENDERCODE},
    {"EIGENETELEFONVORWAHL", F::Text, &C::EIGENETELEFONVORWAHL, r::DropAreaCodeZero},
    {"KOPIEEMAIL", F::Text, &C::KOPIEEMAIL},
    {"KOPIEPASSWORT", F::Password, &C::KOPIEPASSWORT},
    {"VARBEZ1", F::Text, &C::VARBEZ1},
    {"VARBEZ2", F::Text, &C::VARBEZ2},
    {"VARBEZ3", F::Text, &C::VARBEZ3},
    {"VARBEZ4", F::Text, &C::VARBEZ4},
    {"VARBEZ5", F::Text, &C::VARBEZ5},
    {"STARTRECHNUNGSNUMMER", F::Integer, &C::STARTRECHNUNGSNUMMER, r::InvoiceStartNumber},
    {"STARTDOCNUMMER", F::Integer, &C::STARTDOCNUMMER},
    {"AUTOUPDATECHECK", F::Integer, &C::AUTOUPDATECHECK},
    {"PRODUKTNREINDEUTIG", F::InvertedFlag, &C::PRODUKTNREINDEUTIG, nullptr, kProgramStart},
    {"ODBCDSN", F::Text, &C::ODBCDSN},
    {"ODBCUID", F::Text, &C::ODBCUID},
    {"ODBCPWD", F::Password, &C::ODBCPWD},
    {"ODBCTABLE", F::Text, &C::ODBCTABLE},
    {"SMTPSERVER", F::Text, &C::SMTPSERVER},
    {"ABSENDEREMAIL", F::Text, &C::ABSENDEREMAIL},
    {"BCCEMAIL", F::Text, &C::BCCEMAIL},
    {"POSVARRAEMAIL", F::Text, &C::POSVARRAEMAIL, r::LetterServiceAddress},
    {"POSVARRAUSER", F::Text, &C::POSVARRAUSER},
    {"POSVARRAVERSCHL", F::Integer, &C::POSVARRAVERSCHL},
    {"SMSTEXTLEN", F::Integer, &C::SMSTEXTLEN},
    {"SMSABSENDEREMAIL", F::Text, &C::SMSABSENDEREMAIL, nullptr, kEndsLadder},
    {"SMSSERVICE", F::Integer, &C::SMSSERVICE},
    {"SMSABSENDER", F::Text, &C::SMSABSENDER},
    {"SMSZIELEMAIL", F::Text, &C::SMSZIELEMAIL},
    {"SMSAPIID", F::Text, &C::SMSAPIID},
    {"SMSUSER", F::Text, &C::SMSUSER},
    {"STRASSENZUSATZZEILE", F::Integer, &C::STRASSENZUSATZZEILE},
    {"ANREDEPOSITION", F::Integer, &C::ANREDEPOSITION},
    {"FARBEFAELLIGAM", F::Integer, &C::FARBEFAELLIGAM},
    {"FARBEENDBETRAG", F::Integer, &C::FARBEENDBETRAG},
    {"SMSPASSWORD", F::Password, &C::SMSPASSWORD},
    {"EMAILDIALOG", F::Integer, &C::EMAILDIALOG},
    {"LOGMAX", F::Integer, &C::LOGMAX},
    {"PDFVERZEICHNIS", F::TrimmedText, &C::PDFVERZEICHNIS, r::PdfFolder},
    {"PDFDATEIPRAEFIX", F::Text, &C::PDFDATEIPRAEFIX},
    {"EMAILTEXTRECH", F::TrimmedText, &C::EMAILTEXTRECH, r::MailTextFile},
    {"EMAILTEXTDOC", F::TrimmedText, &C::EMAILTEXTDOC, r::MailTextFile},
    {"EMAILTEXTMAHN", F::TrimmedText, &C::EMAILTEXTMAHN, r::MailTextFile},
    // The reader tests this key twice in a row; once has the same effect.
    {"EINZELPREISNACHKOMMASTELLEN", F::Integer, &C::EINZELPREISNACHKOMMASTELLEN},
    {"FAXSEQUENZ", F::Text, &C::FAXSEQUENZ},
    {"ODBCID", F::Text, &C::ODBCID, r::AddressIdColumn},
    {"ODBCTOP", F::Integer, &C::ODBCTOP},
    {"ODBCAUTO", F::List, &C::ODBCAUTO},
    {"ODBCNAME3", F::Text, &C::ODBCNAME3, r::AddressColumns},
    {"ODBCNAME2", F::Text, &C::ODBCNAME2, r::AddressColumns},
    {"ODBCNAME1", F::Text, &C::ODBCNAME1, r::AddressColumns},
    {"ODBCSTRASSE", F::Text, &C::ODBCSTRASSE, r::AddressColumns},
    {"ODBCTITEL", F::Text, &C::ODBCTITEL, r::AddressColumns},
    {"ODBCANREDE1", F::Text, &C::ODBCANREDE1, r::AddressColumns},
    {"ODBCANREDE2", F::Text, &C::ODBCANREDE2, r::AddressColumns},
    {"ODBCANREDE3", F::Text, &C::ODBCANREDE3, r::AddressColumns},
    {"ODBCANREDE4", F::Text, &C::ODBCANREDE4, r::AddressColumns},
    {"ODBCANREDE5", F::Text, &C::ODBCANREDE5, r::AddressColumns},
    {"ODBCVORNAME", F::Text, &C::ODBCVORNAME, r::AddressColumns},
    {"ODBCZUNAME", F::Text, &C::ODBCZUNAME, r::AddressColumns},
    {"ODBCVAR1", F::Text, &C::ODBCVAR1, r::AddressColumns},
    {"ODBCVAR2", F::Text, &C::ODBCVAR2, r::AddressColumns},
    {"ODBCVAR3", F::Text, &C::ODBCVAR3, r::AddressColumns},
    {"ODBCVAR4", F::Text, &C::ODBCVAR4, r::AddressColumns},
    {"ODBCVAR5", F::Text, &C::ODBCVAR5, r::AddressColumns},
    {"ODBCDATUM", F::Text, &C::ODBCDATUM, r::AddressColumns},
    {"ODBCPLZ", F::Text, &C::ODBCPLZ, r::AddressColumns},
    {"ODBCORT", F::Text, &C::ODBCORT, r::AddressColumns},
    {"ODBCLAND", F::Text, &C::ODBCLAND, r::AddressColumns},
    {"ODBCXUID", F::Text, &C::ODBCXUID, r::AddressColumns},
    {"ODBCEMAIL", F::Text, &C::ODBCEMAIL, r::AddressColumns},
    {"ODBCHANDY", F::Text, &C::ODBCHANDY, r::AddressColumns},
    {"ODBCOPTIONAL", F::Text, &C::ODBCOPTIONAL, r::AddressColumns},
    {"ODBCINFO", F::Text, &C::ODBCINFO, r::AddressColumns},
    {"ODBCTELEFON", F::Text, &C::ODBCTELEFON, r::AddressColumns},
    {"ODBCFAX", F::Text, &C::ODBCFAX, r::AddressColumns},
    {"ODBCKUNDENNUMMER", F::Text, &C::ODBCKUNDENNUMMER, r::AddressColumns},
    {"ODBCKUNDENNRADDITION", F::List, &C::ODBCKUNDENNRADDITION},
    {"ODBCAUSWAHLPOS", F::List, &C::ODBCAUSWAHLPOS},
    {"ODBCPROTADRAUSWAHLPOS", F::List, &C::ODBCPROTADRAUSWAHLPOS, r::OverviewPositions},
    {"ODBCPRAUSWAHLPOS", F::List, &C::ODBCPRAUSWAHLPOS},
    {"ODBCPROTPRDSN", F::Text, &C::ODBCPROTPRDSN},
    {"ODBCPROTPRUID", F::Text, &C::ODBCPROTPRUID},
    {"ODBCPROTPRPWD", F::Password, &C::ODBCPROTPRPWD},
    {"ODBCPROTPRTABLE", F::Text, &C::ODBCPROTPRTABLE, nullptr, kNotInAccount},
    {"ODBCPROTPRTOP", F::Integer, &C::ODBCPROTPRTOP, nullptr, kNotInAccount},
    {"ODBCPROTPRAUTO", F::List, &C::ODBCPROTPRAUTO, r::ReplaceList, kNotInAccount},
    {"ODBCPROTADRDSN", F::Text, &C::ODBCPROTADRDSN},
    {"ODBCPROTADRUID", F::Text, &C::ODBCPROTADRUID},
    {"ODBCPROTADRPWD", F::Password, &C::ODBCPROTADRPWD},
    {"ODBCPROTADRTABLE", F::Text, &C::ODBCPROTADRTABLE, nullptr, kNotInAccount},
    {"ODBCPROTADRTOP", F::Integer, &C::ODBCPROTADRTOP, nullptr, kNotInAccount},
    {"ODBCPROTADRAUTO", F::List, &C::ODBCPROTADRAUTO, r::ReplaceList, kNotInAccount},
    {"ODBCPRDSN", F::Text, &C::ODBCPRDSN},
    {"ODBCPRUID", F::Text, &C::ODBCPRUID},
    {"ODBCPRPWD", F::Password, &C::ODBCPRPWD},
    {"ODBCPRTABLE", F::Text, &C::ODBCPRTABLE},
    {"ODBCPRID", F::Text, &C::ODBCPRID, r::ProductIdColumn},
    {"ODBCPRTOP", F::Integer, &C::ODBCPRTOP},
    {"ODBCPRAUTO", F::List, &C::ODBCPRAUTO},
    {"ODBCPRSTUECK", F::Text, &C::ODBCPRSTUECK, r::ProductColumns},
    {"ODBCPRSTAFFEL", F::Text, &C::ODBCPRSTAFFEL, r::ProductColumns},
    {"ODBCPRKURZBEZ", F::Text, &C::ODBCPRKURZBEZ, r::ProductColumns},
    {"ODBCPRBEZ", F::Text, &C::ODBCPRBEZ, r::ProductColumns},
    {"ODBCPRSORT", F::Text, &C::ODBCPRSORT, r::ProductColumns},
    {"ODBCSORT", F::Text, &C::ODBCSORT, r::AddressColumns},
    {"ODBCPRMWST", F::Text, &C::ODBCPRMWST, r::ProductColumns},
    {"ODBCPRPREIS", F::Text, &C::ODBCPRPREIS, r::ProductColumns},
    {"ABSTEXTZEILE", F::Text, &C::ABSTEXTZEILE, r::SenderLine},
    {"LOGOAUFDRUCKER", F::Integer, &C::LOGOAUFDRUCKER},
    {"ENDETEXTMITLOGO", F::Integer, &C::ENDETEXTMITLOGO},
    {"SEITENNUMMERN", F::Integer, &C::SEITENNUMMERN},
    {"SEITENUEBER1LOGOUNTERDRUECKEN", F::Integer, &C::SEITENUEBER1LOGOUNTERDRUECKEN},
    {"ANGEBOTUNTERSTREICHEN", F::Integer, &C::ANGEBOTUNTERSTREICHEN},
    {"FIXEENDBETRAGSPOSITION", F::Integer, &C::FIXEENDBETRAGSPOSITION},
    {"SEITENNUMMERNRECHTS", F::Integer, &C::SEITENNUMMERNRECHTS},
    {"ALTERNATIVSTATUSFARBEN", F::Integer, &C::ALTERNATIVSTATUSFARBEN},
    {"MAHNUNGSFAELLIGDATUMISTDOKDATUM", F::Integer, &C::MAHNUNGSFAELLIGDATUMISTDOKDATUM},
    {"FALTMARKE", F::Integer, &C::FALTMARKE},
    {"OMRMARKE", F::Integer, &C::OMRMARKE},
    {"KALVOSQLLOGFILE", F::Integer, &C::KALVOSQLLOGFILE},
    {"GRAFIKBEARBEITER", F::Integer, &C::GRAFIKBEARBEITER},
    {"BEEPON", F::Integer, &C::BEEPON},
    {"FIXERENDBETRAGNOCHEINMAL", F::Integer, &C::FIXERENDBETRAGNOCHEINMAL},
    {"MARKEBMP", F::Text, &C::MARKEBMP},
    {"LOGODATEI", F::FileText, &C::LOGODATEI, r::LogoFile},
    {"UNTERSCHRIFTDATEI", F::FileText, &C::UNTERSCHRIFTDATEI},
    {"ADRETTIKETTFORMAT", F::List, {}, nullptr, 0, AddressLabel, "yxwhe"},
    {"MAHNUNG0TAGEUEBERZAHLZIEL", F::List, {}, r::DunningStage},
    {"MAHNUNG1TAGEUEBERZAHLZIEL", F::List, {}, r::DunningStage},
    {"MAHNUNG2TAGEUEBERZAHLZIEL", F::List, {}, r::DunningStage},
    {"MAHNUNG3TAGEUEBERZAHLZIEL", F::List, {}, r::DunningStage},
    {"LOGOFORMAT", F::List, {}, nullptr, 0, El<&L::logo>, "wh"},
    {"GRAFIKPOSBEARBEITER", F::List, {}, nullptr, 0, El<&L::clerkGraphic>, "xywh"},
    {"UNTERSCHRIFTFORMAT", F::List, {}, nullptr, 0, El<&L::signature>, "wh"},
    {"A4RECHNUNGSFORMAT", F::List, {}, nullptr, 0, El<&L::a4Frame>, "xywhe2"},
    {"A3RECHNUNGSFORMAT", F::List, {}, nullptr, 0, El<&L::a3Frame>, "xywhe2"},
    {"TITEL", F::List, {}, nullptr, 0, El<&L::title>, "xyast"},
    {"ZWISCHENSUMME1TXT", F::List, {}, nullptr, 0, El<&L::subtotal>, "at"},
    {"ENDSUMMETXT", F::Text, &C::ENDSUMMETXT, r::FinalAmountLabel},
    {"ENDSUMMEMWSTOHNETXT", F::Text, &C::ENDSUMMEMWSTOHNETXT, r::CurrencyLabel},
    {"MWSTTXT", F::Text, &C::MWSTTXT},
    {"SKONTOTAGE", F::Integer, &C::SKONTOTAGE},
    {"A4ERLAGSCHEINPOS", F::Position, &C::A4ERLAGSCHEINPOS},
    {"A3ERLAGSCHEINPOS", F::Position, &C::A3ERLAGSCHEINPOS},
    {"ERLAGKUNDENDATEN", F::Integer, &C::ERLAGKUNDENDATEN},
    {"KUNDENNUMMERAUFDOK", F::Integer, &C::KUNDENNUMMERAUFDOK},
    {"MAPIINTERFACE", F::Integer, &C::MAPIINTERFACE},
    {"MAPIDIALOG", F::Integer, &C::MAPIDIALOG},
    {"PRODUKTZEILEN", F::Integer, &C::PRODUKTZEILEN},
    {"ERLAGBANKTXT", F::Text, &C::ERLAGBANKTXT, r::SlipText},
    {"ERLAGEMPFTXT", F::Text, &C::ERLAGEMPFTXT, r::SlipText},
    {"ERLAGKONTONR", F::Text, &C::ERLAGKONTONR},
    {"ERLAG004AUFDRUCK", F::Integer, &C::ERLAG004AUFDRUCK},
    {"ERLAGBLZ", F::Text, &C::ERLAGBLZ},
    {"ERLAGSCHEINTYPE", F::Text, &C::ERLAGSCHEINTYPE, r::SlipForm},
    {"DANKEFUERAUFTRAG", F::Text, &C::DANKEFUERAUFTRAG, r::LineBreaks},
    {"ANGEBOTENDETEXT", F::Text, &C::ANGEBOTENDETEXT},
    {"KVENDETEXT", F::Text, &C::KVENDETEXT},
    {"LIEFERSCHEINENDETEXT", F::Text, &C::LIEFERSCHEINENDETEXT},
    {"RABATTSUMMETXT", F::Text, &C::RABATTSUMMETXT},
    {"FAELLIGPERVORKASSETXT", F::Text, &C::FAELLIGPERVORKASSETXT},
    {"NETTOSUMMETXT", F::Text, &C::NETTOSUMMETXT},
    {"GESAMTPREISTXT", F::Text, &C::GESAMTPREISTXT, r::CurrencyLabel},
    {"RECHISTLIEFERSCHEIN", F::List, {}, nullptr, 0, El<&L::invoiceIsDeliveryNote>, kLabel},
    {"RECHPRODUKTLAENGEN", F::List, {}, r::ItemRowCounts},
    {"DATUM", F::List, {}, nullptr, kExactName, El<&L::date>, "xya"},
    {"DOCDATUMTXT", F::List, {}, nullptr, 0, El<&L::dateLabel>, kLabel},
    {"UIDTXT", F::List, {}, nullptr, 0, El<&L::ownVatIdLabel>, kLabel},
    {"UIDNR", F::List, {}, nullptr, 0, El<&L::ownVatId>, kLabel},
    {"UIDKUTXT", F::List, {}, nullptr, 0, El<&L::customerVatIdLabel>, kLabel},
    {"UIDKUNR", F::List, {}, nullptr, 0, El<&L::customerVatId>, "xya"},
    {"RECHNRTXT", F::List, {}, nullptr, 0, El<&L::numberLabel>, kLabel},
    {"RECHNRNR", F::List, {}, nullptr, 0, El<&L::number>, kLabel},
    {"KUNDENNRTXT", F::List, {}, nullptr, 0, El<&L::customerNumberLabel>, kLabel},
    {"KUNDENNRNR", F::List, {}, nullptr, 0, El<&L::customerNumber>, kLabel},
    {"FAELLIGTXT", F::List, {}, nullptr, 0, El<&L::dueDateLabel>, kLabel},
    {"FAELLIGDAT", F::List, {}, nullptr, 0, El<&L::dueDate>, kLabel},
    {"REFERENZTXT", F::List, {}, nullptr, 0, El<&L::referenceLabel>, kLabel},
    {"REFERENZNR", F::List, {}, nullptr, 0, El<&L::reference>, kLabel},
    {"BEARBEITERTXT", F::List, {}, nullptr, 0, El<&L::clerkLabel>, kLabel},
    {"BEARBEITERNR", F::List, {}, nullptr, 0, El<&L::clerk>, kLabel},
    {"ENDEDATEI", F::List, {}, r::EndFile},
    {"SCHLUSSDATEI", F::List, {}, r::ClosingFile},
    {"RECHTEXTEXTRADATEI", F::List, {}, nullptr, 0, El<&L::invoiceExtraText>, "xyaslf"},
    {"ANDEREDOKUMENTETEXTEXTRADATEI", F::List, {}, nullptr, 0, El<&L::otherExtraText>, "xyaslf"},
    {"TEXTAUFDOKUMENT", F::List, {}, nullptr, 0, El<&L::documentText>, "xyaslt"},
    {"ZWISCHENSUMMENBALKEN", F::List, &C::ZWISCHENSUMMENBALKEN},
    {"BALKENATTRIBUT", F::List, &C::BALKENATTRIBUT},
    {"OCRFONT", F::Text, &C::OCRFONT},
    {"DATUMFORMAT", F::Integer, &C::DATUMFORMAT},
    {"MAXDOKUSANZEIGEN", F::Integer, &C::MAXDOKUSANZEIGEN},
    {"ABSENDERUNTERSTRICHEN", F::Integer, &C::ABSENDERUNTERSTRICHEN},
    {"MAHNSPESENTEXT", F::Text, &C::MAHNSPESENTEXT},
    {"STUNDENMINUTENUMWANDLUNGTXT", F::Text, &C::STUNDENMINUTENUMWANDLUNGTXT},
    {"LOGOLEFTKORR", F::Position, &C::LOGOLEFTKORR},
    {"FENSTERLEFTKORR", F::Position, &C::FENSTERLEFTKORR},
    {"ENDETEXTFONTGROESSE", F::Integer, &C::ENDETEXTFONTGROESSE},
    {"SERVERPROTOKOLL", F::Integer, &C::SERVERPROTOKOLL, nullptr, kProgramStart},
    {"SERVERPORT", F::Integer, &C::SERVERPORT, nullptr, kProgramStart},
    {"BRIEFTEXTZEILEN", F::List, &C::BRIEFTEXTZEILEN, nullptr, kProgramStart},
    {"FONT", F::Text, &C::FONT, r::Font},
    {"STANDARDFONTGROESSE", F::Integer, &C::STANDARDFONTGROESSE},
    {"ODBCPRINKLMWST", F::Integer, &C::ODBCPRINKLMWST, nullptr, kProgramStart},
    {"MWSTEDITIERBAR", F::Integer, &C::MWSTEDITIERBAR},
    {"HONORARNOTE", F::Integer, &C::HONORARNOTE},
    {"RECHTABELLE", F::List, {}, r::ItemTable},
    {"MAHNTABELLE", F::List, {}, r::InvoiceList},
    // Built-in addresses as settings; no other name begins with these or is begun by them.
    {"STANDARDUPDATEURL", F::TrimmedText, &C::STANDARDUPDATEURL},
    {"BRIEFDIENSTALTEMAIL", F::TrimmedText, &C::BRIEFDIENSTALTEMAIL},
    {"BRIEFDIENSTEMAIL", F::TrimmedText, &C::BRIEFDIENSTEMAIL},
    {"DOKUSPERRWARTEZEIT", F::Integer, &C::DOKUSPERRWARTEZEIT},
};

// Puts the commas back that were taken out when the list was stored: the entries A, B and C give
// "A,B,C", and an empty list gives an empty text.
std::string JoinList(const std::vector<std::string>& parts) {
  std::string out;
  // The comma goes in front of every entry but the first, so none is left over at the end.
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
  return out;
}

// The names by text, and the lengths names have: the keys a line runs are the prefixes of its
// key text of those lengths, so a line costs a few look-ups instead of a walk of the ladder.
struct KeyIndex {
  // Maps a name to its position in kKeys rather than to the entry itself, because MatchingKeys
  // needs the position to restore the table's order. The views refer to the names in the table,
  // which must therefore outlive the index.
  std::unordered_map<std::string_view, size_t> byName;
  // Each length appears once, in the order in which the table first uses it. The list is not
  // sorted by size.
  std::vector<size_t> lengths;
};

// Built on the first call and shared by FindConfigKey and MatchingKeys. The first call must come
// after kKeys has been constructed: a call from another file's static initialiser could run
// earlier, and the index it built would then be kept for good.
const KeyIndex& Index() {
  static const KeyIndex index = [] {
    KeyIndex ix;
    for (size_t i = 0; i < kKeys.size(); ++i) {
      // emplace keeps the first entry if a name stands in the table twice, so a second entry with
      // the same name would not be found by either look-up.
      ix.byName.emplace(kKeys[i].name, i);
      // Keeping lengths unique saves look-ups and also ensures that MatchingKeys cannot report the
      // same entry twice.
      if (std::find(ix.lengths.begin(), ix.lengths.end(), kKeys[i].name.size()) == ix.lengths.end())
        ix.lengths.push_back(kKeys[i].name.size());
    }
    return ix;
  }();
  return index;
}

}  // namespace

const std::vector<ConfigKey>& ConfigKeyTable() { return kKeys; }

// Needs the complete name and does not look at the flags; a longer text that merely begins with a
// key's name gives nullptr. Use MatchingKeys for the key text of a line.
const ConfigKey* FindConfigKey(std::string_view name) {
  const KeyIndex& ix = Index();
  auto it = ix.byName.find(name);
  return it == ix.byName.end() ? nullptr : &kKeys[it->second];
}

// One line can run several keys. "SMSABSENDEREMAIL" is tried at the lengths 16 and 11, among
// others, and hits both SMSABSENDEREMAIL and SMSABSENDER. This function returns both; it does not
// act on kEndsLadder, so honouring that flag is left to the caller. The result is empty if no name
// fits.
std::vector<const ConfigKey*> MatchingKeys(std::string_view lineKey) {
  const KeyIndex& ix = Index();
  std::vector<size_t> hits;
  for (size_t length : ix.lengths) {
    // A name longer than the line's key cannot be its beginning. Without this test substr would
    // return the shorter text, which could find a shorter name and report it a second time.
    if (length > lineKey.size()) continue;
    auto it = ix.byName.find(lineKey.substr(0, length));
    // The look-up finds a name at the start of the line's key, but a key marked kExactName needs
    // more than that. "DATUMFORMAT" finds DATUM at length 5, and KeyMatches turns it down because
    // the rest of the text differs.
    if (it != ix.byName.end() && KeyMatches(kKeys[it->second], lineKey)) hits.push_back(it->second);
  }
  // The hits come in the order of the lengths, not of the table. Sorting the positions restores
  // the table's order, on which the actions of a line depend: for "SEITENNUMMERNRECHTS" the entry
  // SEITENNUMMERN comes before SEITENNUMMERNRECHTS.
  std::sort(hits.begin(), hits.end());
  std::vector<const ConfigKey*> keys;
  // The pointers lead into the constant table, so the caller may keep them but does not own them.
  for (size_t i : hits) keys.push_back(&kKeys[i]);
  return keys;
}

// Without kExactName the name only has to stand at the beginning of the line's key, so "FONT" also
// fits "FONTX". The comparison is case-sensitive, and nothing here trims the text.
bool KeyMatches(const ConfigKey& key, std::string_view lineKey) {
  if (key.flags & kExactName) return lineKey == key.name;
  // substr shortens itself when the line's key is shorter than the name; the comparison then fails
  // without an exception.
  return lineKey.substr(0, key.name.size()) == key.name;
}

// Gives the value as the settings hold it, which need not be the text that was read. A flag of the
// form InvertedFlag that was written as 0 is stored as 1 and comes out as "1", and a value changed
// by a rule comes out changed.
std::string ConfigValueText(const ConfigKey& key, const ConfigValues& values) {
  struct Visitor {
    const ConfigValues& v;
    // Keys that fill a print element, or whose rule writes straight to the layout, have no target
    // here and give an empty text.
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int C::*m) const { return LongToText(v.*m); }
    std::string operator()(double C::*m) const { return FormatNumber(v.*m, -6); }
    std::string operator()(std::string C::*m) const { return v.*m; }
    std::string operator()(std::vector<std::string> C::*m) const { return JoinList(v.*m); }
    // Both numbers are written even if the configuration gave only one, so a value of "3" over a
    // second number of 0 comes out as "3,0".
    std::string operator()(std::array<int, 2> C::*m) const {
      return LongToText((v.*m)[0]) + "," + LongToText((v.*m)[1]);
    }
    // Mode first, then text, the same order in which StoreByForm takes the two parts.
    std::string operator()(SubtotalBar C::*m) const {
      return LongToText((v.*m).mode) + "," + (v.*m).text;
    }
  };
  // The visitor needs an overload for each type the target can hold; a new target type without one
  // does not compile, which points to the place to extend.
  return std::visit(Visitor{values}, key.target);
}

// Uses a freshly made ConfigValues, so the answer is the built-in start value and does not depend
// on what has been loaded into Config().
std::string StartValueText(const ConfigKey& key) { return ConfigValueText(key, ConfigValues()); }

// Copies just the one member that the key points to, replacing lists instead of adding to them.
// What a rule stores elsewhere is not taken along: copying ODBCNAME1 leaves addressFieldNames in
// the destination as it was, and layout keys copy nothing.
void CopyConfigValue(const ConfigKey& key, const ConfigValues& from, ConfigValues& to) {
  std::visit(
      [&](auto member) {
        // The test must be made at compile time, because std::monostate is no member pointer and
        // the assignment would not compile for it.
        if constexpr (!std::is_same_v<decltype(member), std::monostate>) to.*member = from.*member;
      },
      key.target);
}

}  // namespace kalvo
