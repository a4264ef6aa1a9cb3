/*
 * Joins the values of one address into a line, quoting only those that would break the columns.
 */
#include "app/editor/AddressExport.h"

#include "core/TextHelpers.h"

namespace kalvo {

std::string AddressExportLine(const AddressExportFields& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ';';
    const std::string& f = fields[i];
    // The value 5" pipe becomes "5"" pipe" with its outer quotes.
    if (f.find_first_of(";\"\r\n") != std::string::npos)
      line += "\"" + ReplaceAll(f, "\"", "\"\"") + "\"";
    else
      line += f;
  }
  return line;
}

}  // namespace kalvo
