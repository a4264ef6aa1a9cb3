/*
 * Describes the e-mail and SMS pages as static tables and keeps their visible fields in step with
 * the chosen service. The functions that show and hide fields run when a page is filled and again
 * on a click on one of the radio buttons, so both moments follow the same rule. Transport code and
 * copy switches are stored in another form than the page shows and pass through helpers of
 * PageValues in both directions. The numbers 1142 to 1147 occur on both pages for different
 * fields, so the lists of one page must not be used with the state of the other.
 */
#include "settings/MailPages.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "settings/PageValues.h"

namespace kalvo {
namespace {

using K = ControlKind;
using C = Conversion;
using X = FieldCheck;
using Value = std::optional<std::string>;

// The order is that of the bits in KOPIEREDOKUMENTE: the first box is bit 0, the last bit 3.
// Another order here would give stored values a new meaning.
constexpr int kCopySwitches[] = {1312, 1313, 1314, 1315};
// Each edit field is listed with the frame around it, so that no empty frame stays behind.
constexpr int kSmtpFields[] = {1343, 1139, 1344, 1140};
// The frame, six edit fields and their six labels. A new gateway control has to be added here too,
// or it would stay visible when no service is chosen.
constexpr int kGatewayFields[] = {1212, 1142, 1143, 1147, 1144, 1145, 1146,
                                  1216, 1217, 1221, 1218, 1219, 1220};

const char* const kTextFiles = "Text Dateien|*.txt|Alle Dateien|*.*||";

void InitMail(PageState& s) {
  // A stored 5 is 1 + 4 and ticks the first and third box, 1312 and 1314.
  const auto switches = CopyDocumentSwitches(Config().KOPIEREDOKUMENTE);
  for (size_t i = 0; i < 4; ++i) s.SetNumber(kCopySwitches[i], switches[i]);
  // The first radio button carries the position for its whole group: 0 MAPI, 1 SMTP, 2 mailto. It
  // has to be set before ShowSmtpFields, which reads it.
  s.SetNumber(1341, MailInterfaceRadio(Config().MAPIINTERFACE));
  ShowSmtpFields(s);
  // A password for PDF copies has no use without the PDF component, so label and field go
  // together.
  if (Options().usePdfComponent == 0)
    for (int id : {1352, 1144}) s.Show(id, false);
}

// Clears a name that LetterServiceUserAccepted rejects, after telling the user. An empty name is
// accepted, so the next check does not repeat the message.
void CheckLetterServiceUser(PageState& s) {
  if (LetterServiceUserAccepted(s.Text(1147))) return;
  s.Tell("Ungültiger Posvarra Benutzername!");
  s.Text(1147).clear();
}

// Everything is shown first because the previous choice may have hidden fields that are needed
// now. Going from no service to Clickatell gives an empty hidden set, and without the first loop
// nothing would reappear.
void ShowSmsFields(PageState& s) {
  for (int id : kGatewayFields) s.Show(id, true);
  for (int id : SmsHiddenFields(s.Number(1213))) s.Show(id, false);
}

}  // namespace

// Takes only the page state so that it can serve directly as the click handler of all three radio
// buttons as well as being called from InitMail.
void ShowSmtpFields(PageState& state) {
  const bool smtp = state.Number(1341) == 1;
  for (int id : kSmtpFields) state.Show(id, smtp);
}

// Starts from the full list and takes out what a service needs: service 0 hides all 13 controls,
// service 1 hides 11 and service 2 none. A number outside this range is treated like 0.
std::set<int> SmsHiddenFields(int service) {
  std::set<int> hidden;
  if (service == 2) return hidden;
  hidden.insert(std::begin(kGatewayFields), std::end(kGatewayFields));
  if (service == 1) {
    // The sender number and its label form a pair; the frame 1212 stays hidden for this service.
    hidden.erase(1142);
    hidden.erase(1216);
  }
  return hidden;
}

// The three radio buttons share the key and value of 1341; the other two carry no key. Controls
// marked kAlwaysHidden still take part in filling and writing: box 1315 is never seen, but
// InitMail sets it and the KOPIEREDOKUMENTE entry reads it, so its bit survives when the page is
// confirmed.
const PageSpec& CSystemPage() {
  static const PageSpec spec = {
      "CSystem", 161, "E-Mail(Tapi/Fax)",
      {
          {0, K::Group, "Die E-Mail Kommunikation erfolgt über"},
          {1341, K::Radio, "den E-Mail Client (MAPI)", "MAPIINTERFACE", C::Page, X::None, kAtOnce},
          {1342, K::RadioNext, "SMTP"},
          {1345, K::RadioNext, "mailto:"},
          {1343, K::Group, "SMTP Server (E-Mail Ausgangsserver)"},
          {1139, K::Edit, "", "SMTPSERVER"},
          {1344, K::Group, "Absender E-Mail Adresse"},
          {1140, K::Edit, "", "ABSENDEREMAIL"},
          {0, K::Group, "BCC Adresse für versendende E-Mails (Kopie an)"},
          {1141, K::Edit, "", "BCCEMAIL"},
          {1409, K::Group, "Kopien von Dokum. an eine bestimmte E-Mail Adresse"},
          {0, K::Text, "in Form einer PDF-Datei als E-Mail Anhang"},
          {0, K::Text, "(z.B. als Kopie für ein Inkassobüro)"},
          {1312, K::Check, "Rechnungen", "KOPIEREDOKUMENTE", C::Page, X::None, kAtOnce},
          {1313, K::Check, "Mahnungen", "KOPIEREDOKUMENTE", C::Page, X::None, kAtOnce},
          {1314, K::Check, "Liefersch., Angebote, Auftr. Best., Kostenv., Briefe",
           "KOPIEREDOKUMENTE", C::Page, X::None, kAtOnce},
          {1315, K::Check, "Mahnungen + zugeh. Rechnung", "KOPIEREDOKUMENTE", C::Page, X::None,
           kAtOnce | kAlwaysHidden},
          {1410, K::Text, "ab der Mahnstufe:"},
          {1339, K::DropList, "Alle|1|2|3", "MAHNSTUFE", C::Plain, X::None, kAtOnce | kSameLine},
          {1411, K::Text, "E-Mail Adresse"},
          {1143, K::Edit, "", "KOPIEEMAIL", C::Plain, X::None, kSameLine},
          {1352, K::Text, "PDF-Paßwort"},
          {1144, K::Password, "", "KOPIEPASSWORT", C::Password, X::None, kSameLine},
          {0, K::Group, "PDF Druckausgabeeinstllungen (Datei-Namensgebung)", nullptr, C::Plain,
           X::None, kRightColumn},
          {1159, K::Edit, "PDF-Verzeichnis", "PDFVERZEICHNIS", C::Plain, X::Folder},
          {1160, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1161, K::Edit, "PDF-Datei-Präfix", "PDFDATEIPRAEFIX"},
          {0, K::Group, "Begleittext - Datei für Rechnungsversand via E-Mail"},
          {1145, K::Edit, "", "EMAILTEXTRECH", C::Plain, X::File},
          {1148, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1151, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Begleittext - Datei für Mahnungsversand via E-Mail"},
          {1164, K::Edit, "", "EMAILTEXTMAHN", C::Plain, X::File},
          {1165, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1166, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {0, K::Group, "Begleittext - Datei für andere Dokumente via E-Mail"},
          {1153, K::Edit, "", "EMAILTEXTDOC", C::Plain, X::File},
          {1154, K::Button, "...", nullptr, C::Plain, X::None, kSameLine},
          {1155, K::Button, "Anzeigen/Bearbeiten", nullptr, C::Plain, X::None, kSameLine},
          {1407, K::Group, "Eigene Telefonvorwahl (Telefon-API Einstellung)"},
          {1142, K::Edit, "", "EIGENETELEFONVORWAHL"},
          {1408, K::Group, "Faxsequenz (z.B. @@NUMMER[FAXNUMMER]@@)"},
          {1146, K::Edit, "", "FAXSEQUENZ"},
          {1406, K::Group, "Posvarra (Benutzername)", nullptr, C::Plain, X::None, kAlwaysHidden},
          {1147, K::Edit, "", "POSVARRAUSER", C::Plain, X::None, kAtOnce | kAlwaysHidden},
          {1386, K::Check, "zu übermittelnde Dateien verschlüsseln", "POSVARRAVERSCHL", C::Plain,
           X::None, kAtOnce | kAlwaysHidden},
      },
      {
          {1341, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmtpFields},
          {1342, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmtpFields},
          {1345, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmtpFields},
          {1160, ButtonAction::PickFolder, 1159, "Selektiere den Pfad der PDF-Dateien"},
          {1148, ButtonAction::PickFile, 1145, kTextFiles, "*.txt"},
          {1165, ButtonAction::PickFile, 1164, kTextFiles, "*.txt"},
          {1154, ButtonAction::PickFile, 1153, kTextFiles, "*.txt"},
          {1151, ButtonAction::ShowFile, 1145},
          {1166, ButtonAction::ShowFile, 1164},
          {1155, ButtonAction::ShowFile, 1153},
      },
      {},
      {
          {"SMTPSERVER"},
          {"ABSENDEREMAIL"},
          {"BCCEMAIL"},
          {"PDFVERZEICHNIS"},
          {"PDFDATEIPRAEFIX"},
          {"EIGENETELEFONVORWAHL"},
          {"EMAILTEXTRECH"},
          {"EMAILTEXTMAHN"},
          {"EMAILTEXTDOC"},
          {"FAXSEQUENZ"},
          {"POSVARRAUSER"},
          {"POSVARRAVERSCHL"},
          {"KOPIEREDOKUMENTE",
           [](PageState& s) -> Value {
             // The four boxes share one key and are packed into one number. With invoices and
             // dunning letters ticked the array is {1, 1, 0, 0} and the value "3".
             std::array<int, 4> switches{};
             for (size_t i = 0; i < 4; ++i) switches[i] = s.Number(kCopySwitches[i]);
             return LongToText(CopyDocumentValue(switches));
           }},
          {"KOPIEEMAIL"},
          {"KOPIEPASSWORT"},
          {"MAHNSTUFE"},
          {"MAPIINTERFACE",
           [](PageState& s) -> Value { return LongToText(MailInterfaceCode(s.Number(1341))); }},
      },
      InitMail,
      CheckLetterServiceUser,
  };
  return spec;
}

// The position of the chosen radio button is stored directly as SMSSERVICE, so the order of the
// buttons is part of the profile format. Button 1214 is hidden but keeps position 1, which leaves
// Clickatell at 2. ShowSmsFields is also the function that runs on filling; it reads 1213 without
// setting it, so the plain values have to be in place by then. The key list does not depend on the
// service: account data entered for Clickatell is written even while its fields are hidden.
const PageSpec& CSmsPage() {
  static const PageSpec spec = {
      "CSms", 176, "SMS",
      {
          {0, K::Group, "SMS Serviceanbieter"},
          {1213, K::Radio, "keiner", "SMSSERVICE"},
          {1214, K::RadioNext, "Posvarra", nullptr, C::Plain, X::None, kAlwaysHidden},
          {1215, K::RadioNext, "Clickatell"},
          {1212, K::Group, "SMS Einstellungen"},
          {1216, K::Text, "Absendernummer"},
          {1142, K::Edit, "", "SMSABSENDER", C::Plain, X::None, kSameLine},
          {1217, K::Text, "Absender-E-Mail"},
          {1143, K::Edit, "", "SMSABSENDEREMAIL", C::Plain, X::None, kSameLine},
          {1221, K::Text, "Onl-Service-E-Mail"},
          {1147, K::Edit, "", "SMSZIELEMAIL", C::Plain, X::None, kSameLine},
          {1218, K::Text, "API - ID"},
          {1144, K::Edit, "", "SMSAPIID", C::Plain, X::None, kSameLine},
          {1219, K::Text, "User"},
          {1145, K::Edit, "", "SMSUSER", C::Plain, X::None, kSameLine},
          {1220, K::Text, "Password"},
          {1146, K::Password, "", "SMSPASSWORD", C::Password, X::None, kSameLine},
      },
      {
          {1213, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmsFields},
          {1214, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmsFields},
          {1215, ButtonAction::Page, 0, nullptr, nullptr, -1, ShowSmsFields},
      },
      {},
      {
          {"SMSSERVICE"},
          {"SMSABSENDER"},
          {"SMSABSENDEREMAIL"},
          {"SMSZIELEMAIL"},
          {"SMSAPIID"},
          {"SMSUSER"},
          {"SMSPASSWORD"},
      },
      ShowSmsFields,
  };
  return spec;
}

}  // namespace kalvo
