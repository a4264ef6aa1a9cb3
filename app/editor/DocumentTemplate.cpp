#include "app/editor/DocumentTemplate.h"

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

TemplateLoaderState g_state;
const bool g_reset = [] {
  RegisterGlobalReset([] { g_state = TemplateLoaderState(); });
  return true;
}();


constexpr size_t kItemTemplateLines = 11;  // conditions 0-7, 8-10 unread, rows from 11

std::string JoinFrom(const std::vector<std::string>& lines, size_t first) {
  std::string text;
  for (size_t i = first; i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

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

TemplateLoaderState& TemplateState() { return g_state; }

DocumentTemplate ParseDocumentTemplate(int type, const std::vector<std::string>& lines) {
  DocumentTemplate t;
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
  c.discount = lines[0];
  c.skonto = lines[1];
  c.paymentMethod = int(LeadingInteger(lines[2]));
  c.paymentTerm = lines[3];
  c.dispatch = int(LeadingInteger(lines[4]));
  c.validity = lines[5];
  c.reference = lines[6];
  c.productRowLines = int(LeadingInteger(lines[7]));
  if (c.productRowLines == 0) c.productRowLines = Config().PRODUKTZEILEN;
  for (size_t i = kItemTemplateLines; i < lines.size(); ++i) t.rows.push_back(ParseItemRow(lines[i]));
  return t;
}

std::string NumberedTemplateName(int number, int type) {
  return "VORLAGE" + std::to_string(number) + ".QZ" + GetDocumentTypeName(type, 1);
}

}  // namespace kalvo
