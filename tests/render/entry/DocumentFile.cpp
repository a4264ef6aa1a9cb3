/*
 * Builds a DocumentRecord from a text file of KEY=VALUE lines. Item lines go through AddItemLine,
 * text lines are gathered, and keys without a branch of their own go to ParseDocumentRecordField.
 * Totals and text are worked out after the last line, so DOCTYPE may stand below the TEXT lines.
 * GROSS and STAGE change program-wide state, which outlasts the call.
 */
#include "render/entry/DocumentFile.h"

#include <vector>

#include "documents/DocumentRecord.h"
#include "documents/DocumentRecordParser.h"
#include "documents/SideTexts.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "platform/Decimal.h"
#include "platform/Files.h"

namespace kalvo {

void AddItemLine(DocumentRecord& d, double quantity, const std::string& unit,
                 const std::string& number, const std::string& description, double vatRate,
                 double price) {
  ItemLine line;
  line.MENGE = quantity;
  line.MEINHEIT = unit;
  line.KURZBEZ = number;
  line.BEZEICH = description;
  line.MWST = vatRate;
  line.PREIS = price;
  line.lineTotal = ItemLineTotal(price, quantity);
  d.lines.push_back(line);
  d.lineCount = int(d.lines.size());
}

bool LoadDocumentFile(const std::string& path, DocumentRecord& d, std::string& error) {
  std::optional<std::vector<std::string>> lines = ReadCp1252Lines(path);
  if (!lines) {
    error = "cannot read " + path;
    return false;
  }
  // Cleared after the file was read, so a failed read leaves the caller's record as it was.
  d = DocumentRecord();
  std::string text;
  for (const std::string& line : *lines) {
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = line.substr(eq + 1);
    if (key == "ITEM") {
      std::vector<std::string> f = SplitText(value, ";");
      // Pads a short item line with empty fields, so f[5] exists even for "2;Stk".
      f.resize(6);
      AddItemLine(d, LeadingDecimal(f[0]), f[1], f[2], f[3], LeadingDecimal(f[4]),
                  LeadingDecimal(f[5]));
    } else if (key == "TEXT") {
      text += value + "\r\n";
    } else if (key == "NUM1") {
      d.NUM1 = int(LeadingInteger(value));
    } else if (key == "GROSS") {
      DocValues().grossMode = int(LeadingInteger(value));
    } else if (key == "STAGE") {
      State().manualDunningStage = int(LeadingInteger(value));
    } else {
      ParseDocumentRecordField(d, key, value);
    }
  }
  d.RecalcTotals();
  d.text = ReadDocumentText(d.DOCTYPE, 0, text);
  return true;
}

}  // namespace kalvo
