// The header of a document page: sender line and address block, type line, title, dates and
// VAT ids on page 1; the number label on every page; fax line, customer number, due date,
// reference and clerk on page 1; the tax number on every page.
#include "documents/Placeholders.h"
#include "core/AmountFormatting.h"
#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/PhoneNumbers.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/AddressBlock.h"
#include "platform/FileLookup.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

// These bits are combined with the flags stored in the layout's elements, so they must keep the
// same meaning as there.
constexpr unsigned kBold = 0x1;
constexpr unsigned kUnderline = 0x4;
constexpr unsigned kLeft = 0x20;
constexpr unsigned kCentre = 0x80;

// 1 is underlined and centred, 3 is plain on the left, 2 and anything above 3 is underlined on the
// left; 0 and negative values are centred without a line.
unsigned SenderLineFlags(int style) {
  switch (style) {
    case 1: return kUnderline | kCentre;
    case 3: return kLeft;
    default: return style >= 2 ? kUnderline | kLeft : kCentre;
  }
}

// For an invoice the later tests win: a negative EBETRAG replaces the fee-note title, and STORNO
// puts its word before whatever stands by then, giving "Stornierte Gutschrift" when both apply. A
// manual dunning whose stage is outside 0 to 2 keeps the layout's title.
std::string TitleText(const PageJob& job) {
  const ConfigValues& c = job.config;
  const int type = job.Type();
  std::string title = job.layout.title.text;
  if (type == kManualDunning) {
    static const char* const kStages[] = {"ERINNERUNG", "MAHNUNG", "2. MAHNUNG"};
    int stage = job.run.manualDunningStage;
    if (stage >= 0 && stage <= 2) title = kStages[stage];
  } else if (type != kInvoice) {
    title = GetDocumentTypeName(type, 0);
  } else {
    if (c.HONORARNOTE) title = GetDocumentTypeName(kInvoice, 0);
    if (job.doc.EBETRAG < 0) title = "Gutschrift";
    if (job.doc.STORNO) title = "Stornierte " + title;
  }
  return title;
}

void PrintTitle(PageJob& job) {
  const PrintElement& e = job.layout.title;
  const std::string title = TitleText(job);
  const int type = job.Type();
  if (type == kLetter) return;
  unsigned flags = unsigned(e.flags);
  if (IsOfferType(type) && job.config.ANGEBOTUNTERSTREICHEN) flags |= kBold | kUnderline;
  // A cancelled invoice has the longer title and gets half the size, in whole numbers: 25 becomes
  // 12.
  int size = e.fontSize;
  if (type == kInvoice && job.doc.STORNO) size /= 2;
  job.RegionBox(e.Y, e.X - 200, e.Y + 120, job.FrameRight() + 200, flags, size, title);
}

void PrintDates(PageJob& job) {
  PrintLayout& layout = job.layout;
  const int type = job.Type();
  if (IsElectronicMessageType(type)) return;
  if (type != kLetter && type != kReceipt && !layout.dateLabel.text.empty())
    job.ElementBox(layout.dateLabel, layout.dateLabel.text);
  // The text is written into the job's layout, not just drawn, so it stays there after this call.
  layout.date.text = FormatDateText(job.doc.DOCDATUM, 0);
  job.ElementBox(layout.date, layout.date.text);
}

// Each label depends on its own number: ours comes from the layout, the customer's from the
// document, and a missing one takes its label with it.
void PrintVatIds(PageJob& job) {
  const PrintLayout& layout = job.layout;
  if (job.Type() == kLetter) return;
  if (!layout.ownVatId.text.empty()) {
    job.ElementBox(layout.ownVatIdLabel, layout.ownVatIdLabel.text);
    job.ElementBox(layout.ownVatId, layout.ownVatId.text);
  }
  if (!job.doc.UID.empty()) {
    job.ElementBox(layout.customerVatIdLabel, layout.customerVatIdLabel.text);
    job.ElementBox(layout.customerVatId, job.doc.UID);
  }
}

// The first match returns, so a credit note is labelled as such even when the profile calls
// invoices by the fee-note name. For a manual dunning at stage 0 the result is "Dokument Nr.:".
std::string NumberLabelText(const PageJob& job) {
  const int type = job.Type();
  if (IsDunningLetterType(type) || type == kOrderConfirmation) return "Dokument Nr.:";
  if (type != kInvoice) {
    std::string name = GetDocumentTypeName(type, 0);
    if (type == kManualDunning && job.run.manualDunningStage == 0) name = "Dokument";
    if (type == kCostEstimate) name = "KV";
    if (type == kProformaInvoice) name = "Proforma-R.";
    return name + " Nr.:";
  }
  if (job.creditNote) return "Gutschrift Nr.:";
  if (job.config.HONORARNOTE) return GetDocumentTypeName(kInvoice, 0) + " Nr.:";
  return job.layout.numberLabel.text;
}

// The tests are not exclusive and the last one that applies decides, so their order matters. A
// manual dunning with a negative total, for example, first gets its date label and then loses it.
std::string DueDateLabel(const PageJob& job) {
  const int type = job.Type();
  const ConfigValues& c = job.config;
  std::string label = job.layout.dueDateLabel.text;
  if (IsOfferType(type)) label = "Gültig bis:";
  if (IsCorrespondenceType(type)) label = "Datum:";
  if (type == kManualDunning) label = c.HONORARNOTE ? "Honorarnr.Datum:" : "Rechn. Datum:";
  if (type == kLetter) label.clear();
  if (job.doc.total < 0) label.clear();
  if (job.doc.BEZAHLTU == 8) label = "Abbuchungsdatum:";
  if (type == kReceipt) label.clear();
  return label;
}

// The due date the element keeps, and the text the page shows.
std::string DueDateValue(const PageJob& job) {
  // The job is const, yet this writes through to the layout's element; calling it changes what the
  // layout holds.
  const DocumentRecord& d = job.doc;
  const int type = job.Type();
  PrintElement& element = job.layout.dueDate;
  // ZAHLUNGZ has two meanings here: for a manual dunning it is a date itself, otherwise a number
  // of days added to the document date. BEZAHLTU 2 comes first and makes the document date the due
  // date for any type.
  if (d.BEZAHLTU == 2)
    element.text = FormatDateText(d.DOCDATUM, 0);
  else if (type == kManualDunning)
    element.text = FormatDateText(d.ZAHLUNGZ, 0);
  else
    element.text = FormatDateText(AddDaysToDate(d.DOCDATUM, d.ZAHLUNGZ), 0);
  // From here on only the shown text changes. An offer with ZAHLUNGZ 14 and GUELTIG 30 shows the
  // document date plus 30 days, while the element keeps the date plus 14, unless BEZAHLTU is 2.
  std::string shown = element.text;
  if (IsOfferType(type)) shown = FormatDateText(AddDaysToDate(d.DOCDATUM, d.GUELTIG), 0);
  if (IsTextDocumentType(type)) shown = FormatDateText(d.DOCDATUM, 0);
  if (type == kLetter || type == kReceipt) shown.clear();
  if (IsDunningLetterType(type))
    shown = job.config.MAHNUNGSFAELLIGDATUMISTDOKDATUM ? FormatDateText(d.DOCDATUM, 0) : "Prompt";
  // Stands last so that a negative total also clears the text a dunning letter has just set.
  if (d.total < 0) shown.clear();
  return shown;
}

}  // namespace

void PrintFirstPageHeader(PageJob& job) {
  if (job.pageNo != 1) return;
  const ConfigValues& c = job.config;
  const PrintLayout& layout = job.layout;
  const std::string& sender = job.run.addressBlock.senderLine.text;
  // Sender line and address block share this left edge and the width of 880, so a correction moves
  // both together.
  const int window = c.FENSTERLEFTKORR;

  if (!sender.empty() && FindFile(layout.smallLogoFile)) {
    const int left = job.frame.X + job.a3LogoShift;
    job.SheetBitmap(470, left, 500, left + 60, layout.smallLogoFile);
  }
  // A sender that starts with an apostrophe is not printed, but it still counts as present for the
  // logo above.
  if (!sender.empty() && sender[0] != '\'')
    job.RegionBox(420, window, 490, window + 880, SenderLineFlags(c.ABSENDERUNTERSTRICHEN), 9,
                  sender);

  const DocumentRecord& d = job.doc;
  AddressBlockFields fields{d.NAME1, d.NAME2, d.NAME3, d.STRASSE, d.PLZ, d.ORT, d.LAND};
  job.RegionBox(490, window, 800, window + 880, 0, c.STANDARDFONTGROESSE,
                FormatAddressBlock(fields, true));

  const PrintElement& typeLine = layout.invoiceIsDeliveryNote;
  // Second and third dunning share one wording; for types other than these and the invoice the
  // text stays empty.
  std::string typeText;
  if (job.Type() == kInvoice) typeText = typeLine.text;
  if (job.Type() == kDunning2 || job.Type() == kDunning3) typeText = "2. und letzte";
  job.RegionBox(typeLine.Y, typeLine.X, typeLine.Y + 150, job.FrameRight(),
                unsigned(typeLine.flags), c.STANDARDFONTGROESSE, typeText);

  PrintTitle(job);
  PrintDates(job);
  PrintVatIds(job);
}

// Returns a vertical position 45 above what was printed: above the label for numbered documents,
// above the subject's box for correspondence, and 0 when there is no subject. With label.Y at 1000
// that is 955, 835 or 0.
int PrintNumberLabel(PageJob& job) {
  PrintLayout& layout = job.layout;
  const PrintElement& label = layout.numberLabel;
  const int type = job.Type();
  const int size = job.config.STANDARDFONTGROESSE;
  // The title has decided by now whether this page is a credit note.
  const std::string labelText = NumberLabelText(job);
  if (!IsCorrespondenceType(type)) {
    job.ElementBox(label, labelText, job.followPageShift);
    PrintElement& number = layout.number;
    // In mode 5 the word for preview stands in place of the number. A receipt puts its equals
    // signs around either one.
    number.text = job.mode == 5 ? "Druckvorschau" : LongToText(job.doc.DOCNR);
    if (type == kReceipt) number.text = "=" + number.text + "=";
    job.ElementBox(number, number.text, job.followPageShift);
    return label.Y - 45;
  }
  // Only page 1 carries a subject, and an SMS has none. Placeholders are expanded in this copy, so
  // the document keeps its text as entered.
  std::string subject = type == kSms || job.pageNo > 1 ? std::string() : job.doc.AMERKUNG;
  if (!subject.empty()) {
    ExpandPlaceholders(job.config, 0, subject, job.doc,
                       FormatAmountBySetting(job.doc.EBETRAG, AmountDecimals));
  }
  job.RegionBox(label.Y - 120, label.X, label.Y, job.FrameRight(), unsigned(label.flags) | kBold,
                size, subject);
  return subject.empty() ? 0 : label.Y - 165;
}

// Fills elements of the layout as well as drawing them. faxLineTop is the upper edge of the fax
// line and has no effect when that line is not printed.
void PrintFirstPageFields(PageJob& job, int faxLineTop) {
  if (job.pageNo != 1) return;
  const ConfigValues& c = job.config;
  PrintLayout& layout = job.layout;
  const DocumentRecord& d = job.doc;
  const int type = job.Type();

  std::string fax = d.FAX;
  TrimTrailingChar(' ', fax);
  // The line is the profile's FAXSEQUENZ with the normalised number put in for its marker, so the
  // number appears only where the profile has that marker.
  if ((d.VERSAND == 5 || job.mode == 8) && !fax.empty()) {
    const PrintElement& label = layout.numberLabel;
    job.RegionBox(faxLineTop, label.X, faxLineTop + 120, job.FrameRight(), unsigned(label.flags),
                  c.STANDARDFONTGROESSE,
                  ReplaceAll(c.FAXSEQUENZ, "[FAXNUMMER]", NormalizePhoneNumber(fax, 1)));
  }

  if (c.KUNDENNUMMERAUFDOK && type != kLetter) {
    job.ElementBox(layout.customerNumberLabel, layout.customerNumberLabel.text);
    layout.customerNumber.text = LongToText(d.KUNDENNR);
    job.ElementBox(layout.customerNumber, layout.customerNumber.text);
  }

  if (type != kDeliveryNote && type != kOrderConfirmation) {
    job.ElementBox(layout.dueDateLabel, DueDateLabel(job));
    const std::string due = DueDateValue(job);
    // The colour applies to the date alone: the label is drawn before the change, and the previous
    // colour must be restored or the fields below would print in it.
    ColorRef previous = job.page.SetTextColor(ColorRef(c.FARBEFAELLIGAM));
    job.ElementBox(layout.dueDate, due);
    job.page.SetTextColor(previous);
  }

  PrintElement& reference = layout.reference;
  // One element serves several types: the address for an e-mail, the mobile number for an SMS,
  // nothing for a letter, and the document's reference otherwise. The label below is chosen to
  // match and is left out when the element is empty.
  reference.text = type == kEmail    ? d.EMAIL
                   : type == kSms    ? d.HANDY
                   : type == kLetter ? ""
                                     : d.REFERENZ;
  job.ElementBox(reference, reference.text);
  if (!reference.text.empty() && type != kLetter) {
    std::string label = type == kEmail ? "E-Mail:"
                        : type == kSms ? "HandyNr.:"
                                       : layout.referenceLabel.text;
    job.ElementBox(layout.referenceLabel, label);
  }

  if (!d.BEARBEITER.empty() && type != kLetter)
    job.ElementBox(layout.clerkLabel, layout.clerkLabel.text);
  // Set for a letter too, although a letter does not draw it, so the layout holds this document's
  // clerk in either case.
  layout.clerk.text = d.BEARBEITER;
  if (type != kLetter) job.ElementBox(layout.clerk, layout.clerk.text);
}

// Has no page test, unlike the first-page functions: it prints on whichever page it is called for,
// except on a letter.
void PrintTaxNumber(PageJob& job) {
  if (job.Type() == kLetter) return;
  const PrintLayout& layout = job.layout;
  job.ElementBox(layout.taxNumberLabel, layout.taxNumberLabel.text);
  job.ElementBox(layout.taxNumber, layout.taxNumber.text);
}

}  // namespace kalvo
