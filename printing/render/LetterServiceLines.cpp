/*
 * Builds a block of key and value lines from the document and the profile and prints it on page 1
 * for the letter service. HiddenDataBlock only assembles the text; PrintLetterServiceLines draws
 * it. Since a line feed ends each line of the block, the bank text, payee text and address pass
 * through OneLine first.
 */
#include "printing/render/LetterServiceLines.h"

#include "documents/DocumentRecord.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/AddressBlock.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

std::string OneLine(const std::string& value) { return ReplaceAll(value, "\n", "\\r\\n"); }

}  // namespace

std::string HiddenDataBlock(const DocumentRecord& d, const ConfigValues& c) {
  std::string block;

  // An ERLAGBLZ of eight characters gives 49; one of five, or an empty one, gives 43.
  const int country = c.ERLAGBLZ.size() > 6 ? 49 : 43;
  // A nonzero BEZAHLTU overrides the profile and gives 0. Otherwise only an ERLAGSCHEINTYPE of 2
  // gives 2, and other values give 1.
  const int slipType = d.BEZAHLTU != 0 ? 0 : c.ERLAGSCHEINTYPE == 2 ? 2 : 1;
  block += "!!ZAHLSCHLAND=" + LongToText(country) + "!!ZAHLSCHTYPE=" + LongToText(slipType) +
           "!!BANK=" + OneLine(c.ERLAGBANKTXT) + "!!BLZ=" + c.ERLAGBLZ +
           "!!KONTONR=" + c.ERLAGKONTONR + "!!\n";

  // Label and number must follow the same switch, or a customer number would be announced as an
  // invoice number.
  const bool byCustomer = c.ERLAGKUNDENDATEN != 0;
  // "BETRAGINCENT" is the name the service reads; the amount is in currency units.
  const double amount = d.DOCTYPE == kInvoice ? d.total : d.EBETRAG;
  block += "!!DTYPE=" + LongToText(d.DOCTYPE) + "!!NUMMERTEXT=" +
           (byCustomer ? "Kundennummer:" : "Rechn. Nummer:") +
           "!!NUMMERX=" + LongToText(byCustomer ? d.KUNDENNR : d.DOCNR) +
           "!!BETRAGINCENT=" + FormatFixed(amount, 6) + "!!SKONTO=" + FormatFixed(d.SKONTO, 6) +
           "!!\n";

  block += "!!ZAHLSCHABS=" + OneLine(c.ERLAGEMPFTXT) + "!!\n";
  block +=
      "!!INFOTEXT=Achtung:\\r\\nBei Online Banking bitte diese\\r\\nZahl im Feld "
      "'Kundendaten'\\r\\neinsetzen:\\r\\n!!\n";

  AddressBlockFields fields{d.NAME1, d.NAME2, d.NAME3, d.STRASSE, d.PLZ, d.ORT, d.LAND};
  const std::string address = FormatAddressBlock(fields, false);
  // The block of a document without recipient still holds its line breaks and the blank
  // before the town: nothing to address.
  if (!Trim(ReplaceAll(address, "\n", " ")).empty())
    block += "!!ZAHLSCHEMPF=" + OneLine(address) + "!!\n";
  return block;
}

void PrintLetterServiceLines(PageJob& job) {
  if (!job.letterService || job.pageNo != 1) return;
  const std::string block = HiddenDataBlock(job.doc, job.config);
  // The old colour is put back below; otherwise the phases after this one would start with white
  // text.
  ColorRef previous = job.page.SetTextColor(kWhite);
  job.RegionBox(220, 0, 340, job.frame.width, 0x20, 4, block);
  job.page.SetTextColor(previous);
}

}  // namespace kalvo
