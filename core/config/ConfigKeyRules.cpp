/*
 * Turns the text of one configuration value into stored settings. ApplyConfigKey is the way in: it
 * runs the key's own rule if there is one and StoreByForm otherwise, and several rules call
 * StoreByForm themselves before doing their extra work. Results land in shared state: Config(),
 * Layout() and AddressBlock(). Some rules read settings stored earlier, such as WAEHRUNGIST,
 * PRODUKTNUMMER or EINZELPREISE, so the order in which keys are applied changes the outcome. File
 * names are resolved differently while an account is served, and layout texts come in through
 * ReadFileText.
 */
#include "core/config/ConfigKeyRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/PasswordScrambler.h"
#include "core/TextHelpers.h"
#include "core/config/PrintLayout.h"
#include "core/config/TextFileLines.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

constexpr std::string_view kEuroSign = "€";
constexpr std::string_view kSwissFranc = "CHF";

// Clamps before the cast, since a number outside the int range would not survive it: 3000000000
// becomes INT_MAX.
int ToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return int(v);
}
int IntegerOf(std::string_view text) { return ToInt(LeadingInteger(text)); }
// Layout positions and sizes are tenths of a millimetre on a page no larger than A3: beyond its
// long side a value can only overflow the page arithmetic drawn from it.
constexpr int kLargestPageSide = 4200;
// A value beyond the limit is cut to it and keeps its sign: 5000 becomes 4200, -5000 becomes
// -4200.
int PositionOf(std::string_view text) {
  return std::clamp(IntegerOf(text), -kLargestPageSide, kLargestPageSide);
}
// Point sizes beyond the page's own height draw nothing readable.
constexpr int kLargestFontSize = 1200;
int FontSizeOf(std::string_view text) { return std::clamp(IntegerOf(text), 0, kLargestFontSize); }
// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and values beyond int are
// caught before the cast, because converting them to int is undefined.
int IntegerByDecimalOf(std::string_view text) {
  double d = std::trunc(LeadingDecimal(text));
  if (!(d == d)) return 0;
  if (d >= double(INT_MAX)) return INT_MAX;
  if (d <= double(INT_MIN)) return INT_MIN;
  return int(d);
}

std::vector<std::string> Parts(std::string_view value) { return SplitText(value, ",", true); }

std::string ResolveFileName(std::string_view value) {
  return ServingAccount() ? FindFileName(std::string(value)) : std::string(value);
}

// Reads the setting as it stands at this moment, so a label applied before WAEHRUNGIST is set to 1
// keeps its euro wording.
bool SwissFrancs() { return Config().WAEHRUNGIST == 1; }

// The longer word goes first: replacing EUR before EURO would turn EURO into CHFO.
std::string FrancsForEuro(std::string text) {
  text = ReplaceAll(std::move(text), "EURO", kSwissFranc);
  text = ReplaceAll(std::move(text), "EUR", kSwissFranc);
  return ReplaceAll(std::move(text), kEuroSign, kSwissFranc);
}

// Column titles drop the euro sign instead of naming the franc twice.
std::string FrancsForEuroTitle(std::string text) {
  text = ReplaceAll(std::move(text), "EURO", kSwissFranc);
  text = ReplaceAll(std::move(text), "EUR", kSwissFranc);
  return ReplaceAll(std::move(text), kEuroSign, "");
}

// Adds to what the list already holds and clears nothing; ReplaceList is the rule for keys that
// must start afresh.
void AppendParts(std::vector<std::string>& list, std::string_view value) {
  for (auto& p : Parts(value)) list.push_back(std::move(p));
}

// Each letter of codes names the field that the part at the same position fills. With "xyat" the
// value "100,200,L,Datum" sets X to 100, Y to 200, the flags from "L" and the text to Datum.
// Missing parts leave their fields as they were, and surplus parts are ignored.
void ApplyElementParts(PrintElement& e, std::string_view codes, std::string_view value,
                       const Tell& tell) {
  std::vector<std::string> parts = Parts(value);
  for (size_t i = 0; i < parts.size() && i < codes.size(); ++i) {
    const std::string& p = parts[i];
    switch (codes[i]) {
      case 'x': e.X = PositionOf(p); break;
      case 'y': e.Y = PositionOf(p); break;
      case 'w': e.width = PositionOf(p); break;
      case 'h': e.height = PositionOf(p); break;
      case 'e': e.extra = PositionOf(p); break;
      case 'a': e.flags = ParseAlignment(p); break;
      case 's': e.fontSize = FontSizeOf(p); break;
      case 'l': e.lastValue = IntegerOf(p); break;
      case 't': e.text = p; break;
      case '2': e.secondText = p; break;
      case 'f':
        // The name passes through text only briefly: in the end text holds the file's content, or
        // nothing if it could not be read.
        e.text = ResolveFileName(p);
        e.text = ReadFileText(e.text, tell);
        break;
    }
  }
}

}  // namespace

bool ServingAccount() { return State().serverClientNumber != 0; }

// lineCount receives the result of ReadTextFileLines as it is, or 0 for an empty name, so a caller
// can tell a file with lines from one that gave none.
std::string ReadFileText(const std::string& name, const Tell& tell, int* lineCount) {
  if (lineCount) *lineCount = 0;
  // An empty name is "no file", not a file that cannot be opened.
  if (name.empty()) return {};
  std::vector<std::string> lines;
  const std::string path = CustomerFilePath(name);
  // An account's profile is loaded again for its orders: a file it names but the account never
  // sent is said once, not with every order.
  bool once = true;
  // The path is remembered only when there is a callback to tell, so a silent read, such as the
  // one in DunningStage, does not use up the single message.
  if (tell && ServingAccount() && !FileExists(path)) {
    static std::set<std::string> told;
    // insert reports false for a path already in the set, which lasts as long as the program runs.
    // The read below is still tried, so a file that turns up later is used.
    once = told.insert(path).second;
  }
  int n = ReadTextFileLines(path, lines, once ? tell : Tell());
  if (lineCount) *lineCount = n;
  std::string text;
  if (n <= 0) return text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Layout keys go to their print element and end here. For the others the type of the target member
// picks the branch, and the form only refines it for int and string targets.
void StoreByForm(const ConfigKey& key, std::string_view value, const Tell& tell) {
  ConfigValues& c = Config();
  if (key.element) {
    ApplyElementParts(key.element(), key.parts, value, tell);
    return;
  }
  // A key without a target holds std::monostate, which matches none of the branches, so nothing is
  // stored.
  std::visit(
      [&](auto member) {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, int ConfigValues::*>) {
          switch (key.form) {
            case ConfigForm::IntegerByDecimal: c.*member = IntegerByDecimalOf(value); break;
            // The stored flag is the opposite of the written one: 0 becomes 1, while 1 or 7
            // becomes 0.
            case ConfigForm::InvertedFlag: c.*member = LeadingInteger(value) == 0 ? 1 : 0; break;
            case ConfigForm::Position: c.*member = PositionOf(value); break;
            case ConfigForm::List:
              // Every part goes into the same value: the last one counts.
              for (const auto& p : Parts(value)) c.*member = IntegerOf(p);
              break;
            default: c.*member = IntegerOf(value); break;
          }
        } else if constexpr (std::is_same_v<M, double ConfigValues::*>) {
          c.*member = LeadingDecimal(value);
        } else if constexpr (std::is_same_v<M, std::string ConfigValues::*>) {
          switch (key.form) {
            case ConfigForm::TrimmedText: c.*member = Trim(value); break;
            case ConfigForm::Password: c.*member = PasswordFromStoredValue(value); break;
            case ConfigForm::FileText:
              // Only a name or path is stored; this form does not open the file.
              c.*member = ServingAccount() ? CustomerFilePath(FindFileName(std::string(value)))
                                           : std::string(value);
              break;
            default: c.*member = std::string(value); break;
          }
        } else if constexpr (std::is_same_v<M, std::vector<std::string> ConfigValues::*>) {
          // Parts are appended, so a key applied twice collects both values on top of any start
          // entries.
          AppendParts(c.*member, value);
        } else if constexpr (std::is_same_v<M, std::array<int, 2> ConfigValues::*>) {
          auto parts = Parts(value);
          // A missing part leaves its number as it was, and a third part is ignored.
          for (size_t i = 0; i < parts.size() && i < 2; ++i) (c.*member)[i] = IntegerOf(parts[i]);
        } else if constexpr (std::is_same_v<M, SubtotalBar ConfigValues::*>) {
          auto parts = Parts(value);
          if (parts.size() > 0) (c.*member).mode = IntegerOf(parts[0]);
          if (parts.size() > 1) (c.*member).text = parts[1];
        }
      },
      key.target);
}

// A rule replaces the form completely. A rule that also wants the plain storing calls StoreByForm;
// calling this function with its own key would never end.
void ApplyConfigKey(const ConfigKey& key, std::string_view value, const Tell& tell) {
  if (key.rule) {
    key.rule(key, value, tell);
  } else {
    StoreByForm(key, value, tell);
  }
}

namespace rules {

// Removes one zero at most: "01" becomes "1", but "0043" becomes "043".
void DropAreaCodeZero(const ConfigKey& key, std::string_view value, const Tell&) {
  std::string v(value);
  if (StartsWith(v, "0")) v.erase(0, 1);
  Config().EIGENETELEFONVORWAHL = v;
}

void StripPaymentPrefix(const ConfigKey&, std::string_view value, const Tell&) {
  Config().ZAHLUNGTXT = ReplaceAll(std::string(value), "Zahlung: ", "");
}

// Keeps the last five digits of a larger number: 123456 becomes 23456 and 100000 becomes 0.
void InvoiceStartNumber(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  int& n = Config().STARTRECHNUNGSNUMMER;
  if (n > 99999) n %= 100000;
}

// The whole value is replaced, not just the word, so "Helvetica Bold" also becomes plain "Arial".
void Font(const ConfigKey&, std::string_view value, const Tell&) {
  Config().FONT = value.find("Helvetica") != std::string_view::npos ? "Arial" : std::string(value);
}

// The small logo's name is derived from the stored LOGODATEI, so the storing must come first.
void LogoFile(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  Layout().smallLogoFile = SmallLogoFileName(Config().LOGODATEI);
}

// The address block gets its own copy of the line; a later change to ABSTEXTZEILE alone would not
// reach it.
void SenderLine(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  AddressBlock().senderLine.text = Config().ABSTEXTZEILE;
}

// "Endbetrag:" becomes "Endbetrag in EUR:" or, with francs, "Endbetrag in CHF:". A label already
// written as "Endbetrag in EUR:" does not match that step and is turned to CHF by FrancsForEuro.
void FinalAmountLabel(const ConfigKey&, std::string_view value, const Tell&) {
  std::string v(value);
  const char* currency = SwissFrancs() ? "CHF" : "EUR";
  v = ReplaceAll(std::move(v), "Endbetrag:", std::string("Endbetrag in ") + currency + ":");
  v = ReplaceAll(std::move(v), "Endsumme:", std::string("Endsumme in ") + currency + ":");
  if (SwissFrancs()) v = FrancsForEuro(std::move(v));
  Config().ENDSUMMETXT = v;
}

// The key's target must be a string member; std::get throws for any other type.
void CurrencyLabel(const ConfigKey& key, std::string_view value, const Tell&) {
  std::string v(value);
  if (SwissFrancs()) v = FrancsForEuro(std::move(v));
  Config().*std::get<std::string ConfigValues::*>(key.target) = v;
}

// The value holds a backslash and an n as two characters; they become a real line break.
void LineBreaks(const ConfigKey& key, std::string_view value, const Tell&) {
  Config().*std::get<std::string ConfigValues::*>(key.target) =
      ReplaceAll(std::string(value), "\\n", "\r\n");
}

// Appends to the target, so several values for one key build up one text. "A\nB", with the break
// written as two characters, adds two lines, each closed by a line feed.
void SlipText(const ConfigKey& key, std::string_view value, const Tell&) {
  std::string& target = Config().*std::get<std::string ConfigValues::*>(key.target);
  for (const auto& line : SplitText(value, "\\n", true)) target += line + "\n";
}

// Any value other than A4 or A3 leaves the setting as it was.
void SlipForm(const ConfigKey&, std::string_view value, const Tell&) {
  if (value == "A4") Config().ERLAGSCHEINTYPE = 1;
  if (value == "A3") Config().ERLAGSCHEINTYPE = 2;
}

void ReceiptTemplate(const ConfigKey&, std::string_view value, const Tell&) {
  std::string v = ReplaceAll(std::string(value), "\\n", "\r\n");
  Config().QUITTUNGVORLAGE = ReplaceAll(std::move(v), "\u00BF", "=");
}

void EndFile(const ConfigKey&, std::string_view value, const Tell& tell) {
  PrintLayout& l = Layout();
  auto parts = Parts(value);
  if (!parts.empty()) {
    std::string name = ResolveFileName(parts[0]);
    l.endTextFile.text = name;
    // The search runs on an upper-cased copy, so .bmp is found as well as .BMP.
    if (ToUpperLatin1(name).find(".BMP") != std::string::npos) {
      l.endTextIsBitmap = 1;
      // Upper case for the file name only: the folder must stay findable as written.
      l.endBitmapFile = FolderPart(name) + ToUpperLatin1(FileNamePart(name));
      // Drops a text loaded by an earlier value, since the end of the document is now a picture.
      l.endText.clear();
    } else {
      l.endText = ReadFileText(name, tell);
    }
  }
  if (parts.size() > 1) l.endTextFile.flags = ParseAlignment(parts[1]);
  if (parts.size() > 2) l.endTextFile.fontSize = FontSizeOf(parts[2]);
}

void ClosingFile(const ConfigKey&, std::string_view value, const Tell& tell) {
  PrintLayout& l = Layout();
  auto parts = Parts(value);
  if (!parts.empty()) {
    l.closingTextFile.text = ResolveFileName(parts[0]);
    l.closingText = ReadFileText(l.closingTextFile.text, tell);
  }
  if (parts.size() > 1) l.closingTextFile.flags = ParseAlignment(parts[1]);
  if (parts.size() > 2) l.closingTextFile.fontSize = FontSizeOf(parts[2]);
}

// The digit after MAHNUNG in the key's name picks the stage: MAHNUNG2TAGEUEBERZAHLZIEL fills entry
// 2. A new key for this rule needs its digit at that same position.
void DunningStage(const ConfigKey& key, std::string_view value, const Tell& tell) {
  // The namespace is spelled out because the function's own name hides the type here.
  kalvo::DunningStage& stage = Layout().dunningStages[size_t(key.name[7] - '0')];
  auto parts = Parts(value);
  if (parts.size() > 0) stage.days = IntegerOf(parts[0]);
  if (parts.size() > 1) stage.fee = LeadingDecimal(parts[1]);
  if (parts.size() > 2) {
    stage.textFile = ResolveFileName(parts[2]);
    int lines = 0;
    std::string text = ReadFileText(stage.textFile, {}, &lines);
    // A file that gives no lines leaves the stage's earlier text in place, and nobody is told.
    if (lines > 0) stage.text = text;
  }
}

// The first part is the top position, followed by title and width pairs for up to six columns:
// parts 1 and 2 belong to column 0, parts 11 and 12 to column 5.
void ItemTable(const ConfigKey&, std::string_view value, const Tell&) {
  ItemTableColumns& t = Layout().itemTable;
  const ConfigValues& c = Config();
  auto parts = Parts(value);
  for (size_t i = 0; i < parts.size() && i <= 12; ++i) {
    const std::string& p = parts[i];
    if (i == 0) {
      t.top = PositionOf(p);
      continue;
    }
    size_t column = (i - 1) / 2;
    if (i % 2 == 1) {
      t.titles[column] = (column >= 4 && SwissFrancs()) ? FrancsForEuroTitle(p) : p;
      continue;
    }
    t.widths[column] = PositionOf(p);
    // Without a product number or unit price column the designation takes its width.
    if (i == 6 && c.PRODUKTNUMMER == 0) {
      t.widths[2] += t.widths[1];
      t.widths[1] = 0;
    }
    if (i == 10 && c.EINZELPREISE == 0) {
      t.widths[2] += t.widths[4];
      t.widths[4] = 0;
    }
  }
}

// Five title and width pairs without a leading position: part 8 is the title of column 4, the one
// whose euro wording changes for francs, and part 9 is its width.
void InvoiceList(const ConfigKey&, std::string_view value, const Tell&) {
  InvoiceListColumns& t = Layout().invoiceList;
  auto parts = Parts(value);
  for (size_t i = 0; i < parts.size() && i < 10; ++i) {
    size_t column = i / 2;
    if (i % 2 == 0)
      t.titles[column] = (column == 4 && SwissFrancs()) ? FrancsForEuroTitle(parts[i]) : parts[i];
    else
      t.widths[column] = PositionOf(parts[i]);
  }
}

void ItemRowCounts(const ConfigKey&, std::string_view value, const Tell&) {
  auto parts = Parts(value);
  for (size_t i = 0; i < parts.size() && i < 4; ++i)
    Layout().itemRowCounts[i] = IntegerOf(parts[i]);
}

// The value is stored whole under its own key and also split into the shared name list: "A,B"
// stays one setting but adds two names.
void AddressColumns(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  AppendParts(Config().addressFieldNames, value);
}

void ProductColumns(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  AppendParts(Config().productFieldNames, value);
}

// Unlike AddressColumns, this adds the value as a single name, even if it contains a comma.
void AddressIdColumn(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  Config().addressFieldNames.emplace_back(value);
}

void ProductIdColumn(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  Config().productFieldNames.emplace_back(value);
}

// Clearing comes first because the list form only appends; without it the start entries would stay
// in front of the new ones.
void ReplaceList(const ConfigKey& key, std::string_view value, const Tell& tell) {
  (Config().*std::get<std::vector<std::string> ConfigValues::*>(key.target)).clear();
  StoreByForm(key, value, tell);
}

// A "0" closes the list after each value: "1,2" adds 1, 2 and 0.
void OverviewPositions(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, value, tell);
  Config().ODBCPROTADRAUSWAHLPOS.push_back("0");
}

// Stores the resolved file name, not the file's text.
void MailTextFile(const ConfigKey& key, std::string_view value, const Tell& tell) {
  StoreByForm(key, ResolveFileName(value));
}

// Uses both addresses as they are set at this moment, so values for them must be applied earlier
// to count here.
void LetterServiceAddress(const ConfigKey&, std::string_view value, const Tell&) {
  const ConfigValues& c = Config();
  Config().POSVARRAEMAIL = ReplaceAll(std::string(value), c.BRIEFDIENSTALTEMAIL, c.BRIEFDIENSTEMAIL);
}

void PdfFolder(const ConfigKey&, std::string_view value, const Tell&) {
  // The cut to 255 comes before the closing slash is added, so the slash cannot be cut off.
  std::string v = NormalizeSeparators(Cp1252Truncate(Trim(value), 255));
  Config().PDFVERZEICHNIS = EnsureTrailingSlash(v);
}

void PdfBackupFolder(const ConfigKey&, std::string_view value, const Tell& tell) {
  ConfigValues& c = Config();
  // The word STANDARD only sets the path: the template folder setting is left alone and no folder
  // is made here.
  if (value == "STANDARD") {
    c.PDFSICHERUNGSPFAD = Paths().dataFolder + "PdfSich/";
    return;
  }
  c.PDFSICHERUNGSPFAD = EnsureTrailingSlash(value);
  c.backupTemplateFolder = c.PDFSICHERUNGSPFAD + "Vorlagen/";
  if (FileExists(c.backupTemplateFolder)) return;
  std::error_code ec;
  // With an error code the call does not throw, so a failure can be logged and told while the
  // settings already stored remain.
  std::filesystem::create_directories(c.backupTemplateFolder, ec);
  if (ec || !FileExists(c.backupTemplateFolder)) {
    std::string text =
        "Fehler:Das Verzeichnis '" + c.backupTemplateFolder + "' kann nicht ertellt werden!";
    LogToEventLog(0, text);
    tell(text);
  }
}

// A value without "kalvento" in it is replaced by STANDARDUPDATEURL as it is set at this moment.
void UpdateUrl(const ConfigKey&, std::string_view value, const Tell&) {
  ConfigValues& c = Config();
  c.UPDATEURL = value.find("kalvento") == std::string_view::npos ? c.STANDARDUPDATEURL
                                                                 : std::string(value);
}

}  // namespace rules
}  // namespace kalvo
