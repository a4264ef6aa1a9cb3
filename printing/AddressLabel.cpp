/*
 * Builds the text of an address label and prints it, with an optional sender line above, in the
 * region the address block settings give. PrintAddressLabel draws finished text on a page it is
 * handed. PrintAddressLabelJob wraps that in a job of its own on a named printer, which it ends
 * after a good drawing and aborts otherwise.
 */
#include "printing/AddressLabel.h"

#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "printing/CPage.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"

namespace kalvo {
namespace {

// The byte 0xBF as it stands in memory: a sender line starting with it is switched off.
constexpr std::string_view kSenderOff = "\xC2\xBF";
constexpr int kSenderHeight = 100;  // 1/10 mm

// Style 0 keeps the configured flags and 1 adds the underline; from 2 on they are replaced, so a
// configured alignment is lost.
unsigned SenderFlags(const PrintElement& sender, int style) {
  unsigned flags = unsigned(sender.flags);
  if (style != 0) flags |= TextFlags::Underline;
  if (style >= 2) flags = TextFlags::Left | TextFlags::Underline;
  return flags;
}

}  // namespace

std::string AddressLabelText(const AddressLabelFields& f) {
  std::string text;
  for (const std::string* name : {&f.name1, &f.name2, &f.name3})
    if (!name->empty()) text += *name + "\n";
  text += f.street + "\n";
  if (Config().STRASSENZUSATZZEILE != 0) text += "\n";
  text += f.postcode + " " + f.town + "\n";
  // Both bracket kinds become one, so "Schweiz (CH)" splits into "Schweiz " and "CH]", and
  // "Schweiz" is printed. Without exactly two pieces no country is added.
  std::string country = ReplaceAll(ReplaceAll(f.countryText, "(", "["), ")", "]");
  std::vector<std::string> pieces = SplitText(country, "[");
  if (pieces.size() == 2 && f.phoneCode != Config().EIGENERLAENDERCODE) text += Trim(pieces[0]);
  return text;
}

Outcome PrintAddressLabel(CPage* page, const std::string& senderLine, const std::string& labelText) {
  const PrintElement& label = AddressBlock().addressBlock;
  const PrintElement& sender = AddressBlock().senderLine;
  // The third and fourth numbers are the region's right and bottom edge, and the boxes' width
  // and height inside it.
  CPrintRegion* region =
      page->CreateRegionInch(TenthMmToInch(label.Y), TenthMmToInch(label.X),
                             TenthMmToInch(label.height), TenthMmToInch(label.width), 0);
  if (!region) return Outcome::Failed(FailureKind::Refused, "Ungültige Ettikettenmaße! Abbruch!");
  const ConfigValues& c = Config();
  page->SetFontName(c.FONT);
  if (label.extra != 0) region->DrawFrame();
  // The correction moves both edges, so the width stays: with 20 and a width of 850 the boxes run
  // from 20 to 870.
  const double left = TenthMmToInch(c.FENSTERLEFTKORR);
  const double right = TenthMmToInch(c.FENSTERLEFTKORR + label.width);
  if (!senderLine.empty() && !StartsWith(senderLine, kSenderOff))
    page->PrintRegionBoxInch(region, 0, left, TenthMmToInch(kSenderHeight), right,
                             SenderFlags(sender, c.ABSENDERUNTERSTRICHEN), sender.fontSize,
                             senderLine);
  // The address starts below the sender's strip even when no sender is printed, so it keeps its
  // place.
  page->PrintRegionBoxInch(region, TenthMmToInch(kSenderHeight), left, TenthMmToInch(label.height),
                           right, unsigned(label.flags), label.fontSize, labelText);
  return {};
}

EndedJob PrintAddressLabelJob(const std::string& printerName, const std::string& senderLine,
                              const std::string& labelText) {
  std::unique_ptr<PrintJob> job =
      StartPrinterJobByName(printerName, std::string("Kalvento") + "Adressettikette");
  if (!job)
    return {Outcome::Failed(FailureKind::Device, PrinterNotOpenedMessage(printerName, 3)), {}};
  Outcome drawn;
  {
    // The page uses the job's device, so its scope closes before the job is aborted or ended.
    CPage page(job->PageRectangle(), job->Device(), 1);
    drawn = PrintAddressLabel(&page, senderLine, labelText);
  }
  // An empty label is not printed and not reported as printed.
  if (!drawn.Ok()) {
    job->Abort();
    return {drawn, {}};
  }
  return EndJob(*job);
}

}  // namespace kalvo
