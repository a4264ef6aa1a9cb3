/*
 * Converts between the lines of a template file and the editor's values. Reading goes through
 * ParseDocumentTemplate, which picks the message or the item layout by document type; its
 * conditions then reach the editor through TakeTemplateConditions. Writing goes the other way:
 * TemplateLines collects the document's values and grid rows, and WriteTemplateFile joins and
 * encodes them. Both directions share the same tables for the conditions, so the line positions
 * cannot drift apart between them.
 */
#include "app/editor/DocumentTemplate.h"

#include <unistd.h>

#include <variant>

#include "core/FileHelpers.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigRanges.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr size_t kItemTemplateLines = 11;  // conditions 0-7, 8-10 unread, rows from 11

using C = TemplateConditions;
// Each conditions line and the member it holds: a text as it stands, or a number.
struct ConditionLine {
  size_t line;
  std::variant<std::string C::*, int C::*> member;
};
// The numbers count from 0 and are part of the file layout: moving one makes templates already
// written load into the wrong members.
constexpr ConditionLine kConditionLines[] = {
    {0, &C::discount},    {1, &C::skonto},   {2, &C::paymentMethod}, {3, &C::paymentTerm},
    {4, &C::dispatch},    {5, &C::validity}, {6, &C::reference},     {7, &C::productRowLines},
};

std::string JoinFrom(const std::vector<std::string>& lines, size_t first) {
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

// Takes the first five fields and drops the rest, turning each written "\n" (backslash and n) back
// into a CRLF. A line with another number of fields still yields a row, marked empty, so the rows
// after it keep their positions.
TemplateItemRow ParseItemRow(const std::string& line) {
  TemplateItemRow row;
  std::vector<std::string> fields = SplitText(line, "\t");
  // The save writes seven texts each followed by a tab, which reads back as eight fields.
  if (fields.size() != 7 && fields.size() != 8) {
    row.empty = true;
    return row;
  }
  for (size_t c = 0; c < row.cells.size(); ++c) row.cells[c] = ReplaceAll(fields[c], "\\n", "\r\n");
  return row;
}

}  // namespace

DocumentTemplate ParseDocumentTemplate(int type, const std::vector<std::string>& lines) {
  DocumentTemplate t;
  // Two lines are the least that the message branch needs, as it reads lines[1] without a further
  // check.
  if (lines.size() < 2 || type == kUnknownDocumentType || type == kCancellationInvoice) return t;
  if (IsTextDocumentType(type)) {
    t.kind = DocumentTemplate::Kind::Message;
    t.hasSubject = type != kSms;
    if (t.hasSubject) t.subject = lines[1];
    t.messageText = JoinFrom(lines, 2);
    return t;
  }
  if (lines.size() < kItemTemplateLines) return t;
  t.kind = DocumentTemplate::Kind::Items;
  TemplateConditions& c = t.conditions;
  for (const ConditionLine& l : kConditionLines) {
    const std::string& text = lines[l.line];
    if (const auto* number = std::get_if<int C::*>(&l.member))
      c.**number = int(LeadingInteger(text));
    else
      c.*std::get<std::string C::*>(l.member) = text;
  }
  // Held to the range of PRODUKTZEILEN as the profile's key is: the grid multiplies by it.
  const long long rowLines = LeadingInteger(lines[7]);
  const ConfigRange range = ProductRowLinesRange();
  // A 0 takes PRODUKTZEILEN silently, while a value outside the range is also recorded for the
  // message. With a range of 1 to 3, a 5 is recorded and replaced. The test uses the wide number,
  // so one too large for the int member, cut short in the loop above, is replaced here as well.
  if (rowLines != 0 && (rowLines < range.min || rowLines > range.max)) t.rowLinesOutOfRange = rowLines;
  if (rowLines == 0 || t.rowLinesOutOfRange) c.productRowLines = Config().PRODUKTZEILEN;
  for (size_t i = kItemTemplateLines; i < lines.size(); ++i) t.rows.push_back(ParseItemRow(lines[i]));
  return t;
}

std::vector<std::string> TemplateConditionLines(const TemplateConditions& c) {
  // Sized to the full header, so the unread lines stay empty and the rows that TemplateLines
  // appends begin at the index where the parser expects them.
  std::vector<std::string> lines(kItemTemplateLines);
  for (const ConditionLine& l : kConditionLines) {
    if (const auto* number = std::get_if<int C::*>(&l.member))
      lines[l.line] = std::to_string(c.**number);
    else
      lines[l.line] = c.*std::get<std::string C::*>(l.member);
  }
  return lines;
}

ConfigRange ProductRowLinesRange() {
  for (const ConfigRange& r : ConfigRanges())
    if (r.key == "PRODUKTZEILEN") return r;
  // Stands in when the table of ranges has no entry for the key, so callers get a usable range
  // either way.
  return {"PRODUKTZEILEN", 1, 3};
}

// The text says "Zeile 8" because it counts lines from 1; the parser reads the same line as index
// 7.
std::string RowLinesOutOfRangeMessage(const std::string& path, long long value) {
  const ConfigRange range = ProductRowLinesRange();
  return "Vorlagendatei '" + path + "': Der Wert " + std::to_string(value) +
         " für die Produktzeilen (Zeile 8) liegt außerhalb des zulässigen Bereichs von " +
         std::to_string(range.min) + " bis " + std::to_string(range.max) + "; es gilt PRODUKTZEILEN=" +
         std::to_string(Config().PRODUKTZEILEN) + ".";
}

std::string NumberedTemplateName(int number, int type) {
  return "VORLAGE" + std::to_string(number) + ".QZ" + GetDocumentTypeName(type, 1);
}

namespace {

using C = TemplateConditions;
using V = ConditionValues;
constexpr std::pair<std::string C::*, std::string V::*> kTextConditions[] = {
    {&C::discount, &V::discountPercent}, {&C::skonto, &V::skontoPercent},
    {&C::paymentTerm, &V::paymentTerm},  {&C::validity, &V::validity},
    {&C::reference, &V::reference},
};
constexpr std::pair<int C::*, int V::*> kNumberConditions[] = {
    {&C::paymentMethod, &V::paymentMethod},
    {&C::dispatch, &V::dispatchWay},
    {&C::productRowLines, &V::itemRowLines},
};

}  // namespace

TemplateConditions TemplateConditionsOf(const ConditionValues& values) {
  TemplateConditions c;
  for (const auto& [condition, field] : kTextConditions) c.*condition = values.*field;
  for (const auto& [condition, field] : kNumberConditions) c.*condition = values.*field;
  return c;
}

// Overwrites the eight conditions a template holds, even with empty texts; vatId and clerk are in
// neither table and stay as they were.
void TakeTemplateConditions(const TemplateConditions& conditions, ConditionValues& values) {
  for (const auto& [condition, field] : kTextConditions) values.*field = conditions.*condition;
  for (const auto& [condition, field] : kNumberConditions) values.*field = conditions.*condition;
}

namespace {

// A row's cells with their line breaks written as "\n".
std::string TemplateRow(const std::vector<std::string>& cells) {
  // The grid's last column, when it is among the first seven, is written empty.
  const size_t columns = std::min(kTemplateColumns, cells.size() + 1);
  // Each column ends with a tab, the last one too. Five cells give min(7, 6) = 6 columns, which
  // read back as seven fields; six or more cells give seven columns and eight fields. ParseItemRow
  // accepts both counts.
  std::string row;
  for (size_t c = 0; c < columns; ++c) {
    const std::string cell = c < cells.size() ? cells[c] : std::string();
    // CRLF has to be replaced before the lone LF, or the CR would remain in the cell in front of
    // the written "\n".
    row += ReplaceAll(ReplaceAll(cell, "\r\n", "\\n"), "\n", "\\n") + "\t";
  }
  return row;
}

}  // namespace

std::vector<std::string> TemplateLines(const EditedDocument& document, const GridRows& rows) {
  std::string text = document.SentMessageText();
  std::vector<std::string> lines;
  switch (document.Type()) {
    case kSms: lines = {document.Recipient().mobile, ""}; break;
    case kEmail: lines = {document.Recipient().email, document.Texts().subject}; break;
    // The empty first line keeps the subject at index 1, where the parser looks for it; SMS fills
    // index 1 with an empty line for the same reason, so its text starts at index 2.
    case kLetter:
    case kReceipt: lines = {"", document.Texts().subject}; break;
    case kUnknownDocumentType:
    case kCancellationInvoice: return {};
    default: {
      lines = TemplateConditionLines(TemplateConditionsOf(document.Conditions()));
      for (const std::vector<std::string>& cells : rows) lines.push_back(TemplateRow(cells));
      return lines;
    }
  }
  lines.push_back(text);
  return lines;
}

// The old file is removed first because the content is appended; otherwise the new template would
// follow the old one. With no lines nothing is written, and the old file is gone all the same.
void WriteTemplateFile(const std::string& name, int documentType,
                       const std::vector<std::string>& lines) {
  ::unlink(name.c_str());
  const bool message = IsTextDocumentType(documentType);
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += lines[i];
    // For a message the line end only separates: "", "Betreff" and "Text" become CRLF, "Betreff",
    // CRLF, "Text".
    if (!message || i + 1 < lines.size()) content += "\r\n";
  }
  // AppendToFile has shown a failure with the file's name; the editor goes on as it was.
  if (!lines.empty()) static_cast<void>(AppendToFile(name, Utf8ToCp1252(content)));
  ChangeToDataFolder();
}

}  // namespace kalvo
