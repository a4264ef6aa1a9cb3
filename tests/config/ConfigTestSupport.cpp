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

std::string Escape(std::string text) {
  text = ReplaceAll(std::move(text), "\r", "\\r");
  return ReplaceAll(std::move(text), "\n", "\\n");
}

template <typename List>
std::string Join(const List& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ",") + std::string(s);
  return out;
}

std::string Element(const std::string& name, const PrintElement& e) {
  return name + ": text=" + Escape(e.Text) + "|second=" + e.SecondText +
         "|x=" + LongToText(e.X) + "|y=" + LongToText(e.Y) + "|w=" + LongToText(e.Width) +
         "|h=" + LongToText(e.Height) + "|extra=" + LongToText(e.Extra) +
         "|flags=" + LongToText(e.Flags) + "|size=" + LongToText(e.FontSize) +
         "|last=" + LongToText(e.LastValue);
}

}  // namespace

void ConfigTest::SetUp() {
  KalvoTest::SetUp();
  Paths().DataFolder = Dir().Path();
  Paths().WorkstationId = "testhost.xx";
  if (::chdir(Dir().Path().c_str()) != 0) ADD_FAILURE() << "chdir";
  services.eventLog = [this](long, const std::string& text) { logEntries.push_back(text); };
}

void ConfigTest::TearDown() {
  services.eventLog = nullptr;
  KalvoTest::TearDown();
}

std::string ConfigTest::WriteProfile(const std::string& name, const std::string& bytes) {
  std::string path = Dir().File(name);
  WriteBytes(path, bytes);
  return path;
}

std::vector<std::string> ConfigTest::Messages() {
  std::vector<std::string> texts;
  for (const auto& r : Prompter().Transcript()) texts.push_back(r.text);
  return texts;
}

std::vector<std::string> DumpConfig() {
  std::vector<std::string> lines;
  const ConfigValues& c = Config();
  for (const ConfigKey& key : ConfigKeyTable()) {
    if (std::holds_alternative<std::monostate>(key.target)) continue;
    std::string value = ConfigValueText(key, c);
    if (!Paths().DataFolder.empty())
      value = ReplaceAll(std::move(value), Paths().DataFolder, "<DATA>/");
    lines.push_back(std::string(key.name) + "=" + Escape(value));
  }
  lines.push_back("AddressFieldNames=" + Join(c.AddressFieldNames));
  lines.push_back("ProductFieldNames=" + Join(c.ProductFieldNames));
  lines.push_back("BackupTemplateFolder=" + c.BackupTemplateFolder);
  lines.push_back("MonthNamesShort=" + Join(c.MonthNamesShort));
  lines.push_back("MonthNamesLong=" + Join(c.MonthNamesLong));
  lines.push_back("PlaceholderNames=" + Join(c.PlaceholderNames));
  return lines;
}

std::vector<std::string> DumpLayout() {
  const PrintLayout& l = Layout();
  std::vector<std::string> out;
  out.push_back(Element("SenderLine", AddressBlock().SenderLine));
  out.push_back(Element("AddressBlock", AddressBlock().AddressBlock));
  out.push_back("SmallLogoFile=" + l.SmallLogoFile);
  out.push_back("EndText=" + Escape(l.EndText));
  out.push_back("EndTextIsBitmap=" + LongToText(l.EndTextIsBitmap));
  out.push_back("EndBitmapFile=" + l.EndBitmapFile);
  out.push_back("ClosingText=" + Escape(l.ClosingText));
  const std::pair<const char*, const PrintElement*> elements[] = {
      {"Logo", &l.Logo},
      {"Signature", &l.Signature},
      {"ClerkGraphic", &l.ClerkGraphic},
      {"InvoiceExtraText", &l.InvoiceExtraText},
      {"OtherExtraText", &l.OtherExtraText},
      {"DocumentText", &l.DocumentText},
      {"A4Frame", &l.A4Frame},
      {"A3Frame", &l.A3Frame},
      {"PageFrame", &l.PageFrame}};
  for (const auto& [name, e] : elements) out.push_back(Element(name, *e));
  out.push_back("ItemRowCounts=" + Join(std::vector<std::string>{
                                       LongToText(l.ItemRowCounts[0]), LongToText(l.ItemRowCounts[1]),
                                       LongToText(l.ItemRowCounts[2]), LongToText(l.ItemRowCounts[3])}));
  const std::pair<const char*, const PrintElement*> fields[] = {
      {"Title", &l.Title},
      {"InvoiceIsDeliveryNote", &l.InvoiceIsDeliveryNote},
      {"Date", &l.Date},
      {"DateLabel", &l.DateLabel},
      {"OwnVatIdLabel", &l.OwnVatIdLabel},
      {"OwnVatId", &l.OwnVatId},
      {"CustomerVatIdLabel", &l.CustomerVatIdLabel},
      {"CustomerVatId", &l.CustomerVatId},
      {"NumberLabel", &l.NumberLabel},
      {"Number", &l.Number},
      {"CustomerNumberLabel", &l.CustomerNumberLabel},
      {"CustomerNumber", &l.CustomerNumber},
      {"TaxNumberLabel", &l.TaxNumberLabel},
      {"TaxNumber", &l.TaxNumber},
      {"DueDateLabel", &l.DueDateLabel},
      {"DueDate", &l.DueDate},
      {"ReferenceLabel", &l.ReferenceLabel},
      {"Reference", &l.Reference},
      {"ClerkLabel", &l.ClerkLabel},
      {"Clerk", &l.Clerk},
      {"EndTextFile", &l.EndTextFile},
      {"ClosingTextFile", &l.ClosingTextFile}};
  for (const auto& [name, e] : fields) out.push_back(Element(name, *e));
  std::string items = "ItemTable=" + LongToText(l.ItemTable.Top);
  for (size_t i = 0; i < 6; ++i)
    items += "|" + l.ItemTable.Titles[i] + ":" + LongToText(l.ItemTable.Widths[i]);
  out.push_back(items);
  std::string invoices = "InvoiceList=";
  for (size_t i = 0; i < 5; ++i)
    invoices += (i ? "|" : "") + l.InvoiceList.Titles[i] + ":" + LongToText(l.InvoiceList.Widths[i]);
  out.push_back(invoices);
  out.push_back(Element("Subtotal", l.Subtotal));
  out.push_back("OutputMode=" + LongToText(l.OutputMode));
  for (size_t i = 0; i < 4; ++i) {
    const DunningStage& s = l.DunningStages[i];
    out.push_back("DunningStage" + LongToText(long(i)) + ": days=" + LongToText(s.Days) +
                  "|fee=" + FormatNumber(s.Fee, -2) + "|file=" + s.TextFile +
                  "|text=" + Escape(s.Text));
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
  size_t n = std::max(expected.size(), actual.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string e = i < expected.size() ? expected[i] : "<none>";
    const std::string a = i < actual.size() ? actual[i] : "<none>";
    if (e != a) diff += "- " + e + "\n+ " + a + "\n";
  }
  return diff;
}

}  // namespace kalvo::test
