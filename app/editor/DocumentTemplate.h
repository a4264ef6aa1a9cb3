#pragma once
// Document templates as the editor reads them: the conditions and item rows of an item
// document, or the subject and text of an SMS, e-mail, letter or receipt. The save-template
// command writes the same layout.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/editor/ConditionValues.h"
#include "app/editor/EditedDocument.h"
#include "core/config/ConfigRanges.h"

namespace kalvo {

// The conditions of lines 0 to 7 of an item template, as the editor keeps them.
struct TemplateConditions {
  std::string discount, skonto;
  int paymentMethod = 0;
  std::string paymentTerm;
  int dispatch = 0;
  std::string validity, reference;
  int productRowLines = 0;  // already resolved: 0 in the file means PRODUKTZEILEN
};

// One grid row: the texts of columns 1 to 5 (quantity, product number, description, VAT rate,
// unit price), line breaks as CRLF; a line with the wrong number of fields gives an empty row.
struct TemplateItemRow {
  bool empty = false;
  std::array<std::string, 5> cells;
};

struct DocumentTemplate {
  enum class Kind { Nothing, Message, Items };
  Kind kind = Kind::Nothing;
  bool hasSubject = false;   // e-mail, letter, receipt: the subject field (a receipt's amount)
  std::string subject;
  std::string messageText;   // lines 2 on, each followed by CRLF
  TemplateConditions conditions;
  std::vector<TemplateItemRow> rows;
  // Line 7 as read when it lies outside the range of PRODUKTZEILEN; PRODUKTZEILEN holds then.
  std::optional<long long> rowLinesOutOfRange;
};

// What a template's lines put into an editor of the given type. Kind::Nothing when the file is
// too short (2 lines, 11 for item documents) or the type takes nothing (3, 10).
DocumentTemplate ParseDocumentTemplate(int documentType, const std::vector<std::string>& lines);

// The range of a template's product row lines: that of the profile's PRODUKTZEILEN.
ConfigRange ProductRowLinesRange();
// The message that names a template's row lines outside that range and the value in force.
std::string RowLinesOutOfRangeMessage(const std::string& path, long long value);

// "VORLAGE<number>.QZ<type letter>": a customer's template of that type.
std::string NumberedTemplateName(int number, int documentType);

// Lines 0 to 10 of an item template as the save-template command writes them: the conditions,
// then three empty lines.
std::vector<std::string> TemplateConditionLines(const TemplateConditions& conditions);

// The editor's conditions as a template keeps them, and a template's into the editor's; one
// table both ways.
TemplateConditions TemplateConditionsOf(const ConditionValues& values);
void TakeTemplateConditions(const TemplateConditions& conditions, ConditionValues& values);

// A template holds a grid's columns 1 to 7.
constexpr size_t kTemplateColumns = 7;

// The lines a template of the document is written as, its grid's rows among them; none for a
// type without templates.
std::vector<std::string> TemplateLines(const EditedDocument& document, const GridRows& rows);
// The template file name written anew with those lines in Windows-1252: a message template ends
// with its text and no final line end, an item template ends each line. A failure to write has
// been shown with the file's name.
void WriteTemplateFile(const std::string& name, int documentType,
                       const std::vector<std::string>& lines);

}  // namespace kalvo
