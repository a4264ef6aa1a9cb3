/*
 * Works with the typed recipient block in two directions: as a search condition over the address
 * table, and as column and value lists for a new record. Both take their column names from the
 * configuration, where an entry may list several columns separated by commas. The search compares
 * all the listed columns, while the new record fills only the first. PostcodeColumnIsNumeric
 * supplies the type decision that RecipientSearchCondition expects as its argument.
 */
#include "data/TypedRecipient.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CommaParts.h"
#include "data/PersonName.h"
#include "data/TableFields.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

std::vector<std::string> Columns(const std::string& list) {
  std::vector<std::string> columns = SplitText(list, ",", true);
  // Empty entries would yield comparisons without a column: "A,,B" leaves A and B.
  std::erase(columns, std::string());
  return columns;
}

// One comparison per configured column; a list of several columns matches when any of them does
// (the list written whole would not be valid SQL).
template <class Value>
void AppendPart(SqlCommand& sql, const std::string& list, const std::string& op,
                const Value& value) {
  std::vector<std::string> columns = Columns(list);
  // AND binds tighter than OR, so without the parentheses an alternative column would escape the
  // other conditions. The list "A,B" with "=" gives (A=? OR B=?).
  if (columns.size() > 1) sql.Sql("(");
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) sql.Sql(" OR ");
    sql.Sql(columns[i] + op);
    // Called once per column, because each comparison has its own ? and needs its own parameter.
    value(sql);
  }
  if (columns.size() > 1) sql.Sql(")");
}

std::optional<int> CatalogPostcodeType() {
  std::string name = FirstCommaPart(Config().ODBCPLZ);
  if (name.empty()) return std::nullopt;
  std::string folded = ToUpperLatin1(name);
  const auto& columns = AddressTableColumns();
  const auto& types = AddressTableColumnTypes();
  // Both bounds are checked because the two arrays need not be equally long.
  for (size_t i = 0; i < columns.size() && i < types.size(); ++i)
    if (ToUpperLatin1(columns[i]).find(folded) != std::string::npos)
      return TypeFromTypeText(types[i]);
  return std::nullopt;
}

}  // namespace

bool PostcodeColumnIsNumeric() {
  std::optional<int> type = CatalogPostcodeType();
  if (!type) {
    // A catalog that cannot be read leaves the type unknown: the postcode is compared as text.
    static_cast<void>(ReadAddressTableFields());
    // The second lookup uses the catalog just read; if the column is still not found, type stays
    // empty and the result is false.
    type = CatalogPostcodeType();
  }
  return type && SqlTypeNeedsQuotes(*type) == 0;
}

std::optional<ProgramCondition> RecipientSearchCondition(const RecipientBlockTexts& block,
                                                         bool postcodeNumeric) {
  std::string lastName;
  if (!block.contact.empty()) {
    std::string line = block.contact, salutation, title, firstNames;
    SplitPersonName(line, salutation, title, firstNames, lastName);
  }
  const ConfigValues& c = Config();
  struct Part {
    const std::string* text;
    const std::string* list;
    bool postcode;
  };
  // The order here is the order of the conditions. The entries point to local and configuration
  // texts, so they serve only within this call.
  const Part parts[] = {{&block.name1, &c.ODBCNAME1, false},
                        {&lastName, &c.ODBCZUNAME, false},
                        {&block.street, &c.ODBCSTRASSE, false},
                        {&block.postcode, &c.ODBCPLZ, true},
                        {&block.town, &c.ODBCORT, false}};
  bool any = false;
  for (const Part& p : parts) any = any || !p.text->empty();
  if (!any) return std::nullopt;

  // Copies: the condition is composed later, when the search knows its LIKE operator.
  struct UsedPart {
    std::string text, list;
    bool postcode;
  };
  std::vector<UsedPart> used;
  for (const Part& p : parts)
    if (!p.text->empty()) used.push_back({*p.text, *p.list, p.postcode});
  std::string idColumn = c.ODBCID;
  // Example with columns ID, NAME1 and PLZ, name line "Mei", postcode "01234" and like "LIKE": the
  // statement part is "ID AND NAME1 LIKE ? AND PLZ=?", bound to "%Mei%" and, for a numeric column,
  // 1234. As text the postcode stays "01234".
  return [used, idColumn, postcodeNumeric](const std::string& like) {
    SqlCommand sql(idColumn + " AND ");
    bool first = true;
    for (const UsedPart& p : used) {
      if (!first) sql.Sql(" AND ");
      first = false;
      const std::string& text = p.text;
      if (p.postcode) {
        AppendPart(sql, p.list, "=", [&](SqlCommand& s) {
          if (postcodeNumeric)
            s.Number(LongToText(LeadingInteger(text)), SQL_INTEGER);
          else
            s.Text(text);
        });
      } else {
        AppendPart(sql, p.list, " " + like + " ",
                   [&](SqlCommand& s) { s.Text("%" + text + "%"); });
      }
    }
    return sql;
  };
}

ColumnValueLists ComposeRecipientRecord(const RecipientBlockTexts& block) {
  const ConfigValues& c = Config();
  ColumnValueLists out;
  // Adds to both lists or to neither, so entry k of each belongs to the same field. Only the
  // column is tested: an empty value is still stored.
  auto add = [&](const std::string& list, const std::string& value) {
    std::string column = FirstCommaPart(list);
    if (column.empty()) return;
    out.columns.push_back(column);
    out.values.push_back(value);
  };
  add(c.ODBCID, "");
  // With exactly one column configured the contact line goes in whole, even when empty. Otherwise
  // an empty line adds none of the four name columns.
  if (Columns(c.ODBCNAME3).size() == 1) {
    std::string contact = ReplaceAll(ReplaceAll(block.contact, "(", ""), ")", "");
    // Removing parentheses can leave runs of blanks. Each pass about halves a run, so two passes
    // bring up to four blanks down to one: 4, 2, 1.
    for (int pass = 0; pass < 2; ++pass) contact = ReplaceAll(contact, "  ", " ");
    add(c.ODBCNAME3, contact);
  } else if (!block.contact.empty()) {
    std::string line = block.contact, salutation, title, firstNames, lastName;
    SplitPersonName(line, salutation, title, firstNames, lastName);
    add(c.ODBCNAME3, salutation);
    add(c.ODBCTITEL, title);
    add(c.ODBCVORNAME, firstNames);
    add(c.ODBCZUNAME, lastName);
  }
  add(c.ODBCNAME1, block.name1);
  add(c.ODBCNAME2, block.name2);
  add(c.ODBCSTRASSE, block.street);
  add(c.ODBCPLZ, block.postcode);
  add(c.ODBCORT, block.town);
  // The code is a number and so is never empty; 0 is stored as "0".
  add(c.ODBCLAND, std::to_string(block.countryCode));
  add(c.ODBCXUID, block.vatId);
  add(c.ODBCEMAIL, block.email);
  add(c.ODBCHANDY, block.mobile);
  return out;
}

}  // namespace kalvo
