/*
 * Builds the address block as text lines that end in "\n". Both formatters begin with the name
 * lines, and that step trims the caller's record in place, so the street, postcode and town
 * appended after it are already trimmed. The country line comes last and has no line end.
 */
#include "data/AddressBlock.h"

#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"

namespace kalvo {
namespace {

std::string NameLines(AddressBlockFields& r, bool withName3) {
  for (std::string* f : {&r.NAME1, &r.NAME2, &r.NAME3, &r.STRASSE, &r.PLZ, &r.ORT}) *f = Trim(*f);
  // A record holding only NAME3 still gets a name line, whatever the caller asked for.
  if (r.NAME1.empty() && r.NAME2.empty()) withName3 = true;
  std::string block;
  auto line = [&](const std::string& text) {
    if (!text.empty()) block += text + "\n";
  };
  if (withName3 && Config().ANREDEPOSITION == 0) line(r.NAME3);
  line(r.NAME1);
  line(r.NAME2);
  if (withName3 && Config().ANREDEPOSITION == 1) line(r.NAME3);
  return block;
}

std::string CountryLine(const AddressBlockFields& r) {
  if (r.LAND == Config().EIGENERLAENDERCODE) return {};
  // The codes and the country list are index-parallel, so the position of the code finds the name.
  const auto& codes = CountryPhoneCodes();
  for (size_t i = 0; i < codes.size(); ++i)
    if (static_cast<int>(codes[i]) == r.LAND) return CountryName(CountryList()[i]);
  return {};
}

}  // namespace

std::string FormatAddressBlock(AddressBlockFields& record, bool withName3) {
  std::string block = NameLines(record, withName3);
  block += record.STRASSE + "\n";
  if (Config().STRASSENZUSATZZEILE != 0) block += "\n";
  if (record.PLZ != "0") block += record.PLZ + " ";
  block += record.ORT + "\n";
  return block + CountryLine(record);
}

std::string FormatAddressBlockWithoutStreet(AddressBlockFields& record, bool withName3) {
  std::string block = NameLines(record, withName3);
  if (Config().STRASSENZUSATZZEILE != 0) block += "\n";
  block += record.ORT + "\n";
  return block + CountryLine(record);
}

}  // namespace kalvo
