/*
 * Gives the configuration tests a folder of their own, a captured log and a way to compare whole
 * states as text. A test writes a profile into its folder and loads it; the dump functions then
 * turn the global configuration and layout into lines, which can be compared with a stored golden
 * file. The dumps read whatever is in force at the time of the call, so the load has to come
 * first. Line order, labels and separators are all part of the golden format, and changing one
 * here means changing the stored files as well.
 */
#include "config/ConfigTestSupport.h"

#include <fstream>
#include <unistd.h>

#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"

namespace kalvo::test {
namespace {

// Keeps a value with line breaks on one dump line, because golden files are read back line by
// line. A carriage return and line feed become the four visible characters \r\n.
std::string Escape(std::string text) {
  text = ReplaceAll(std::move(text), "\r", "\\r");
  return ReplaceAll(std::move(text), "\n", "\\n");
}

// Takes any list whose elements convert to std::string. The elements a and b give "a,b", and an
// empty list gives an empty string.
template <typename List>
std::string Join(const List& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ",") + std::string(s);
  return out;
}

// Puts every field of one element on a single line, so a diff shows the changed field next to its
// neighbours.
std::string Element(const std::string& name, const PrintElement& e) {
  return name + ": text=" + Escape(e.text) + "|second=" + e.secondText + "|x=" + LongToText(e.X) +
         "|y=" + LongToText(e.Y) + "|w=" + LongToText(e.width) + "|h=" + LongToText(e.height) +
         "|extra=" + LongToText(e.extra) + "|flags=" + LongToText(e.flags) +
         "|size=" + LongToText(e.fontSize) + "|last=" + LongToText(e.lastValue);
}

}  // namespace

// The base set-up runs first because the lines after it use the test folder. A fixed workstation
// name keeps results independent of the machine. The working directory belongs to the whole
// process; changing it makes relative file names resolve inside the test folder.
void ConfigTest::SetUp() {
  KalvoTest::SetUp();
  Paths().dataFolder = Dir().Path();
  Paths().workstationId = "testhost.xx";
  if (::chdir(Dir().Path().c_str()) != 0) ADD_FAILURE() << "chdir";
  // Keeps the text and drops the number passed with it. The lambda holds a pointer to this
  // fixture.
  services.eventLog = [this](long, const std::string& text) { logEntries.push_back(text); };
}

void ConfigTest::TearDown() {
  // The hook is removed before the base tears down, since it points into a fixture that is about
  // to be destroyed.
  services.eventLog = nullptr;
  KalvoTest::TearDown();
}

// The bytes are passed on as given, so the caller supplies the line ends. The full path is
// returned for loading and for finding it in messages.
std::string ConfigTest::WriteProfile(const std::string& name, const std::string& bytes) {
  std::string path = Dir().File(name);
  WriteBytes(path, bytes);
  return path;
}

// Returns the texts in transcript order, covering what was recorded since the transcript was last
// cleared.
std::vector<std::string> ConfigTest::Messages() {
  std::vector<std::string> texts;
  for (const auto& r : Prompter().Transcript()) texts.push_back(r.text);
  return texts;
}

std::vector<std::string> DumpConfig() {
  std::vector<std::string> lines;
  const ConfigValues& c = Config();
  for (const ConfigKey& key : ConfigKeyTable()) {
    // A key without a target has no stored value to print.
    if (std::holds_alternative<std::monostate>(key.target)) continue;
    std::string value = ConfigValueText(key, c);
    // The folder differs between runs, so it is replaced by a fixed mark before comparison. The
    // check skips an empty folder name, which would leave nothing to search for.
    if (!Paths().dataFolder.empty())
      value = ReplaceAll(std::move(value), Paths().dataFolder, "<DATA>/");
    lines.push_back(std::string(key.name) + "=" + Escape(value));
  }
  // These lists are written under labels of their own, after the keys that come from the table.
  lines.push_back("AddressFieldNames=" + Join(c.addressFieldNames));
  lines.push_back("ProductFieldNames=" + Join(c.productFieldNames));
  lines.push_back("BackupTemplateFolder=" + c.backupTemplateFolder);
  lines.push_back("MonthNamesShort=" + Join(c.monthNamesShort));
  lines.push_back("MonthNamesLong=" + Join(c.monthNamesLong));
  lines.push_back("PlaceholderNames=" + Join(c.placeholderNames));
  return lines;
}

// The first two elements come from AddressBlock(), the rest from Layout(), so both must be loaded
// before the call.
std::vector<std::string> DumpLayout() {
  const PrintLayout& l = Layout();
  std::vector<std::string> out;
  out.push_back(Element("SenderLine", AddressBlock().senderLine));
  out.push_back(Element("AddressBlock", AddressBlock().addressBlock));
  out.push_back("SmallLogoFile=" + l.smallLogoFile);
  out.push_back("EndText=" + Escape(l.endText));
  out.push_back("EndTextIsBitmap=" + LongToText(l.endTextIsBitmap));
  out.push_back("EndBitmapFile=" + l.endBitmapFile);
  out.push_back("ClosingText=" + Escape(l.closingText));
  // Holds pointers, so the elements are read in place and the array order fixes the line order.
  const std::pair<const char*, const PrintElement*> elements[] = {
      {"Logo", &l.logo},
      {"Signature", &l.signature},
      {"ClerkGraphic", &l.clerkGraphic},
      {"InvoiceExtraText", &l.invoiceExtraText},
      {"OtherExtraText", &l.otherExtraText},
      {"DocumentText", &l.documentText},
      {"A4Frame", &l.a4Frame},
      {"A3Frame", &l.a3Frame},
      {"PageFrame", &l.pageFrame}};
  for (const auto& [name, e] : elements) out.push_back(Element(name, *e));
  out.push_back("ItemRowCounts=" + Join(std::vector<std::string>{LongToText(l.itemRowCounts[0]),
                                                                 LongToText(l.itemRowCounts[1]),
                                                                 LongToText(l.itemRowCounts[2]),
                                                                 LongToText(l.itemRowCounts[3])}));
  const std::pair<const char*, const PrintElement*> fields[] = {
      {"Title", &l.title},
      {"InvoiceIsDeliveryNote", &l.invoiceIsDeliveryNote},
      {"Date", &l.date},
      {"DateLabel", &l.dateLabel},
      {"OwnVatIdLabel", &l.ownVatIdLabel},
      {"OwnVatId", &l.ownVatId},
      {"CustomerVatIdLabel", &l.customerVatIdLabel},
      {"CustomerVatId", &l.customerVatId},
      {"NumberLabel", &l.numberLabel},
      {"Number", &l.number},
      {"CustomerNumberLabel", &l.customerNumberLabel},
      {"CustomerNumber", &l.customerNumber},
      {"TaxNumberLabel", &l.taxNumberLabel},
      {"TaxNumber", &l.taxNumber},
      {"DueDateLabel", &l.dueDateLabel},
      {"DueDate", &l.dueDate},
      {"ReferenceLabel", &l.referenceLabel},
      {"Reference", &l.reference},
      {"ClerkLabel", &l.clerkLabel},
      {"Clerk", &l.clerk},
      {"EndTextFile", &l.endTextFile},
      {"ClosingTextFile", &l.closingTextFile}};
  for (const auto& [name, e] : fields) out.push_back(Element(name, *e));
  std::string items = "ItemTable=" + LongToText(l.itemTable.top);
  // The table's top position comes first, so each column can start with a bar. The invoice list
  // below has no such leading value and leaves the bar out for column 0.
  for (size_t i = 0; i < 6; ++i)
    items += "|" + l.itemTable.titles[i] + ":" + LongToText(l.itemTable.widths[i]);
  out.push_back(items);
  std::string invoices = "InvoiceList=";
  for (size_t i = 0; i < 5; ++i)
    invoices +=
        (i ? "|" : "") + l.invoiceList.titles[i] + ":" + LongToText(l.invoiceList.widths[i]);
  out.push_back(invoices);
  out.push_back(Element("Subtotal", l.subtotal));
  out.push_back("OutputMode=" + LongToText(l.outputMode));
  // Stages are labelled from 0, so the last line is DunningStage3.
  for (size_t i = 0; i < 4; ++i) {
    const DunningStage& s = l.dunningStages[i];
    out.push_back("DunningStage" + LongToText(long(i)) + ": days=" + LongToText(s.days) + "|fee=" +
                  FormatNumber(s.fee, -2) + "|file=" + s.textFile + "|text=" + Escape(s.text));
  }
  return out;
}

std::vector<std::string> ReadGolden(const std::string& name) {
  std::ifstream in(std::string(KALVO_SOURCE_DIR) + "/tests/config/golden/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string DiffLines(const std::vector<std::string>& expected,
                      const std::vector<std::string>& actual) {
  std::string diff;
  // The longer length is used so that surplus lines on either side are reported.
  size_t n = std::max(expected.size(), actual.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string e = i < expected.size() ? expected[i] : "<none>";
    const std::string a = i < actual.size() ? actual[i] : "<none>";
    if (e != a) diff += "- " + e + "\n+ " + a + "\n";
  }
  return diff;
}

}  // namespace kalvo::test
