/*
 * Turns a document and its configuration into the texts of a payment slip and prints them into
 * boxes at fixed positions. A configured bank code of more than six characters selects the
 * single-line form, a shorter one the multi-line form with its code line. Measuring and printing
 * walk the same box table through the same Shows test, so PaymentSlipBounds, which SetUpPage asks
 * before it starts the page, covers the boxes that are printed later. Positions are in 1/10 mm
 * from the slip's top and the frame's left edge and become inches by dividing by 254.
 */
#include "printing/render/PaymentSlip.h"

#include <algorithm>
#include <vector>

#include "documents/DocumentRecord.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ServerSettings.h"
#include "data/AddressBlock.h"
#include "printing/CPage.h"
#include "printing/render/CodeLine.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

// The texts a slip is made of, worked out once per slip.
struct SlipTexts {
  // An empty bank, payee, account or recipient hides its boxes in Shows. customerData and notice
  // have no such test, so their boxes are printed in either form.
  std::string bank, payee, account, bankCode, amount, accountLine, customerData, notice,
      recipient;
  // Set when the document grants a skonto; the amount boxes are then left out.
  bool skonto = false;
};

// Which origin a box is measured from: the slip's top or its second row.
enum class Base { Top, Row };

// Values that differ only in a OneLine or Lines ending stand for one text with its line breaks
// changed. BoxText does the change, so a table entry picks the layout.
enum class Text {
  Bank, Amount, AccountLine, Account, BankCode, CustomerData, CustomerDataOneLine,
  CustomerDataLines, Notice, Payee, PayeeOneLine, PayeeLines, Recipient, RecipientOneLine
};

struct SlipBox {
  Text text;
  Base base;
  // A negative left lies left of the frame: -180 with a frame X of 250 starts 70, or 7 mm, from
  // the sheet's edge.
  int top, left, bottom, right;  // from the origin and the frame's left edge
  // TakeBoxes reads 0x20 as left-aligned and 0x40 as right-aligned; a box with 0x80 counts for
  // neither side.
  unsigned flags;
  int size;
};

// The multi-line form (bank codes of up to six characters).
constexpr SlipBox kMultiLine[] = {
    {Text::Bank, Base::Top, 0, 430, 88, 1130, 0x20, 11},
    {Text::Amount, Base::Top, 54, -70, 98, 320, 0x40, 11},
    {Text::Amount, Base::Top, 54, 1410, 98, 1800, 0x40, 11},
    {Text::AccountLine, Base::Row, 0, -230, 44, 320, 0x40, 9},
    {Text::Account, Base::Row, 0, 430, 44, 980, 0x40, 11},
    {Text::BankCode, Base::Row, 0, 1040, 44, 1280, 0x40, 11},
    {Text::CustomerData, Base::Row, 0, 1300, 176, 1800, 0x80, 11},
    {Text::CustomerDataOneLine, Base::Row, 176, -180, 352, 320, 0x40, 9},
    {Text::Notice, Base::Row, 400, 1300, 664, 1800, 0x81, 9},
    {Text::Payee, Base::Row, 54, 430, 142, 1280, 0x40, 11},
    {Text::Payee, Base::Row, 54, -180, 142, 320, 0x40, 9},
    {Text::Recipient, Base::Row, 415, -180, 635, 320, 0x20, 9},
    {Text::Recipient, Base::Row, 415, 460, 635, 1280, 0x20, 11},
};

// The single-line form (longer bank codes).
constexpr SlipBox kSingleLine[] = {
    {Text::Bank, Base::Top, 370, 450, 414, 1150, 0x20, 11},
    {Text::Bank, Base::Top, 370, -190, 399, 310, 0x20, 9},
    {Text::Amount, Base::Top, 454, -100, 498, 290, 0x40, 11},
    {Text::Amount, Base::Top, 454, 1360, 498, 1750, 0x40, 11},
    {Text::AccountLine, Base::Row, 160, -190, 204, 360, 0x20, 9},
    {Text::Account, Base::Row, 140, 360, 184, 910, 0x40, 11},
    {Text::BankCode, Base::Row, 140, 1360, 184, 1750, 0x40, 11},
    {Text::CustomerData, Base::Row, 395, 450, 439, 1750, 0x20, 11},
    {Text::CustomerDataLines, Base::Row, 426, -190, 602, 310, 0x20, 9},
    {Text::Notice, Base::Row, 485, 450, 529, 1750, 0x20, 9},
    {Text::PayeeOneLine, Base::Row, 55, 450, 179, 1750, 0x20, 11},
    {Text::PayeeLines, Base::Row, 50, -190, 218, 310, 0x20, 9},
    {Text::Recipient, Base::Row, 565, -190, 631, 310, 0x20, 9},
    {Text::RecipientOneLine, Base::Row, 565, 450, 609, 1750, 0x20, 11},
};

// Each form has its own configured offset; any other ERLAGSCHEINTYPE uses 1900, so a frame Y of
// 100 puts the slip's top at 2000, 200 mm down the sheet.
int SlipTop(const PageJob& job) {
  const ConfigValues& c = job.config;
  const int offset = c.ERLAGSCHEINTYPE == 1   ? c.A4ERLAGSCHEINPOS
                     : c.ERLAGSCHEINTYPE == 2 ? c.A3ERLAGSCHEINPOS
                                              : 1900;
  return job.layout.pageFrame.Y + offset;
}

// HONORARNOTE is tested first and so wins over the document type.
std::string NumberLabel(const PageJob& job, const DocumentRecord& d) {
  if (job.config.HONORARNOTE) return "Honorarnote Nr.:";
  return d.DOCTYPE != kInvoice ? "Dokument Nummer:" : "Rechn. Nummer:";
}

std::string Recipient(const PageJob& job, const DocumentRecord& d, bool withStreet) {
  AddressBlockFields fields{d.NAME1, d.NAME2, d.NAME3, d.STRASSE, d.PLZ, d.ORT, d.LAND};
  std::string block = withStreet ? FormatAddressBlock(fields, false)
                                 : FormatAddressBlockWithoutStreet(fields, false);
  // Closes up an empty line inside the block: "A\n\nB" becomes "A\nB".
  if (job.config.STRASSENZUSATZZEILE) block = ReplaceAll(block, "\n\n", "\n");
  // A document without any address still gives the block's line breaks.
  return Trim(ReplaceAll(block, "\n", " ")).empty() ? std::string() : block;
}

// Fills what both forms share. The caller must still set customerData, notice and recipient, which
// each form words or breaks in its own way.
SlipTexts CommonTexts(const PageJob& job, const DocumentRecord& d) {
  const ConfigValues& c = job.config;
  SlipTexts t;
  t.bank = c.ERLAGBANKTXT;
  t.payee = c.ERLAGEMPFTXT;
  t.account = c.ERLAGKONTONR;
  t.bankCode = c.ERLAGBLZ;
  t.amount = FormatAmount(SlipAmount(d), AmountDecimals, 3, '-');
  // Account 123 with bank code 20111 gives "123  BLZ:20111"; without a bank code the BLZ part is
  // dropped.
  t.accountLine = c.ERLAGKONTONR + "  " + (c.ERLAGBLZ.empty() ? "" : "BLZ:" + c.ERLAGBLZ);
  t.skonto = d.SKONTO != 0;
  return t;
}

// Empty only when ERLAGKUNDENDATEN is set and KUNDENNUMMERAUFDOK is not; the notice then ends
// after its introductory words.
std::string CustomerNumberText(const PageJob& job, const DocumentRecord& d) {
  const ConfigValues& c = job.config;
  const long long n = SlipCustomerNumber(d, c);
  return c.ERLAGKUNDENDATEN != 0 && !c.KUNDENNUMMERAUFDOK ? std::string() : LongToText(n);
}

// Decides for printing and for measuring alike, so a new condition belongs here and not in one of
// the loops. The bank code needs an account number beside it.
bool Shows(const SlipBox& box, const SlipTexts& t) {
  switch (box.text) {
    case Text::Bank: return !t.bank.empty();
    case Text::Amount: return !t.skonto;
    case Text::AccountLine:
    case Text::Account: return !t.account.empty();
    case Text::BankCode: return !t.account.empty() && !t.bankCode.empty();
    case Text::Payee:
    case Text::PayeeOneLine:
    case Text::PayeeLines: return !t.payee.empty();
    case Text::Recipient:
    case Text::RecipientOneLine: return !t.recipient.empty();
    default: return true;
  }
}

std::string BoxText(const SlipBox& box, const SlipTexts& t) {
  switch (box.text) {
    case Text::Bank: return t.bank;
    case Text::Amount: return t.amount;
    case Text::AccountLine: return t.accountLine;
    case Text::Account: return t.account;
    case Text::BankCode: return t.bankCode;
    case Text::CustomerData: return t.customerData;
    case Text::CustomerDataOneLine: return ReplaceAll(t.customerData, "\n", " ");
    // The single-line form parts its entries by two spaces, so "Rechn. Nummer: 12  KundenNr.: 7"
    // becomes two lines here.
    case Text::CustomerDataLines: return ReplaceAll(t.customerData, "  ", "\n");
    case Text::Notice: return t.notice;
    case Text::Payee: return t.payee;
    case Text::PayeeOneLine: return ReplaceAll(t.payee, "\n", "  ");
    // Going through two spaces first makes a double space in the configured payee break the line
    // too: "A\nB  C" prints as the three lines A, B and C.
    case Text::PayeeLines: return ReplaceAll(ReplaceAll(t.payee, "\n", "  "), "  ", "\n");
    case Text::Recipient: return t.recipient;
    case Text::RecipientOneLine: return ReplaceAll(t.recipient, "\n", " ");
  }
  return {};
}

// The size is a template parameter because the two tables differ in length. The caller sets the
// font first.
template <size_t N>
void PrintBoxes(const PageJob& job, const SlipBox (&boxes)[N], const SlipTexts& t) {
  CPage& page = job.page;
  const int y0 = SlipTop(job);
  const int x0 = job.layout.pageFrame.X;
  for (const SlipBox& box : boxes) {
    if (!Shows(box, t)) continue;
    // The second row starts 142 below the slip's top: with the top at 1900, a Row box with top 400
    // is printed at 1900 + 142 + 400 = 2442.
    const int base = box.base == Base::Top ? y0 : y0 + 142;
    page.PrintBoxInch((base + box.top) / 254.0, (x0 + box.left) / 254.0,
                      (base + box.bottom) / 254.0, (x0 + box.right) / 254.0, box.flags, box.size,
                      BoxText(box, t));
  }
}

// In the mail-job server mode the "004" mark follows the printer of the slip's form.
void Take004FromServerSettings(const PageJob& job) {
  // Even with a const job this changes the job's configuration itself, so the value stays after
  // the slip is printed.
  ConfigValues& c = job.config;
  if (job.run.serverClientNumber == 0) return;
  if (c.ERLAGSCHEINTYPE == 1) c.ERLAG004AUFDRUCK = job.server.A4004AUFDRUCK;
  if (c.ERLAGSCHEINTYPE == 2) c.ERLAG004AUFDRUCK = job.server.A3004AUFDRUCK;
}

// Left-aligned texts start at their box's left edge, right-aligned ones end at its right edge;
// wrapped texts stay inside their box's height.
template <size_t N>
void TakeBoxes(SlipBounds& b, const PageJob& job, const SlipBox (&boxes)[N], const SlipTexts& t) {
  const int y0 = SlipTop(job);
  const int x0 = job.layout.pageFrame.X;
  for (const SlipBox& box : boxes) {
    if (!Shows(box, t)) continue;
    const int base = box.base == Base::Top ? y0 : y0 + 142;
    // Height counts for each box shown, whatever its alignment: the multi-line notice (0x81)
    // reaches 142 + 664 = 806 below the slip's top but moves neither side.
    b.top = std::min(b.top, base + box.top);
    b.bottom = std::max(b.bottom, base + box.bottom);
    if ((box.flags & 0xE0) == 0x20) b.left = std::min(b.left, x0 + box.left);
    if ((box.flags & 0xC0) == 0x40) b.right = std::max(b.right, x0 + box.right);
  }
}

}  // namespace

// Works out the texts as the print functions do and collects the edges of the boxes that would
// show. It draws nothing, so it can run before the page is started.
std::optional<SlipBounds> PaymentSlipBounds(const PageJob& job) {
  const DocumentRecord& d = job.doc;
  // The same test as in both print functions: where nothing will be printed, SetUpPage has no slip
  // to hold against the printer's border. An amount of 0 still gives bounds.
  if (SlipAmount(d) < 0) return std::nullopt;
  const ConfigValues& c = job.config;
  SlipTexts t = CommonTexts(job, d);
  // Only whether a text shows matters here, not its words.
  t.recipient = Recipient(job, d, true);
  const int y0 = SlipTop(job);
  const int x0 = job.layout.pageFrame.X;
  // Start values far outside the sheet, so that the first box replaces them and an untouched side
  // can be recognised below.
  SlipBounds b{x0 + 100000, y0 + 100000, -100000, -100000};
  // The limit of six characters must stay the same as in PrintPaymentSlip, or the bounds would
  // belong to the other form.
  if (c.ERLAGBLZ.size() > 6) {
    TakeBoxes(b, job, kSingleLine, t);
  } else {
    TakeBoxes(b, job, kMultiLine, t);
    // The code line: OCR text or glyph bitmaps from (890, 456) below the slip's top.
    const int lineBottom = c.OCRFONT.empty() ? y0 + 890 + kGlyphHeight : y0 + 945;
    // With an OCR font the code line ends 945 below the slip's top, lower than the notice box at
    // 806, and so sets the bottom.
    b.bottom = std::max(b.bottom, lineBottom);
    // Matters only when neither bank nor recipient shows, as their boxes start further left, at
    // 430 and -180.
    b.left = std::min(b.left, x0 + 456);
  }
  // In the single-line form only amount, account and bank code are right-aligned. A skonto
  // document without an account number therefore leaves right untouched, and it takes the value of
  // left.
  if (b.right == -100000) b.right = b.left;
  if (b.left == x0 + 100000) b.left = b.right;
  return b;
}

double SlipAmount(const DocumentRecord& d) { return d.DOCTYPE == kInvoice ? d.total : d.EBETRAG; }

// Prints the boxes in the normal font, then the "004" mark and the code line in the OCR font or,
// when none is configured, as glyph bitmaps. What PrintGlyphs returns is passed on to job.Notice.
void PrintPaymentSlipMultiLine(PageJob& job) {
  CPage& page = job.page;
  const DocumentRecord& d = job.doc;
  if (SlipAmount(d) < 0) return;
  const ConfigValues& c = job.config;
  SlipTexts t = CommonTexts(job, d);
  const std::string label = NumberLabel(job, d);
  // This setting decides which number comes first. For invoice 12 of customer 7, a value of 0
  // gives "Rechn. Nummer:", 12, "KundenNr.:", 7 on four lines; otherwise the customer number
  // leads.
  if (c.ERLAGKUNDENDATEN == 0) {
    t.customerData = label + "\n" + LongToText(d.DOCNR);
    if (c.KUNDENNUMMERAUFDOK) t.customerData += "\nKundenNr.:\n" + LongToText(d.KUNDENNR);
  } else {
    if (c.KUNDENNUMMERAUFDOK) t.customerData = "KundenNr.:\n" + LongToText(d.KUNDENNR);
    t.customerData += "\n" + label + "\n" + LongToText(d.DOCNR);
  }
  t.notice =
      "Achtung:\nBei Online Banking bitte diese\nZahl im Feld 'Kundendaten'\neinsetzen:\n\n" +
      CustomerNumberText(job, d);
  t.recipient = Recipient(job, d, true);

  page.SetFontName(c.FONT);
  PrintBoxes(job, kMultiLine, t);

  const int y0 = SlipTop(job);
  const int x0 = job.layout.pageFrame.X;
  const bool ocr = !c.OCRFONT.empty();
  // The code line is one line for the bank's scanner: it never wraps.
  constexpr unsigned kOneLine = 0x20 | 0x200;
  const int ocrSize = ocr ? OcrPointSize(c.OCRFONT) : 12;
  if (ocr) page.SetFontName(c.OCRFONT);
  // Has to come before the test below, which reads the value it may replace.
  Take004FromServerSettings(job);
  if (c.ERLAG004AUFDRUCK) {
    if (ocr)
      page.PrintBoxInch((y0 + 800) / 254.0, (x0 + 1735) / 254.0, (y0 + 855) / 254.0,
                        (x0 + 3375) / 254.0, kOneLine, ocrSize, "004");
    else
      job.Notice(PrintGlyphs(page, "004", y0 + 800, x0 + 1735));
  }
  // Both branches print this line from (890, 456) below the slip's top; PaymentSlipBounds uses the
  // same numbers, so they have to change together.
  const std::string line = BuildCodeLine(d, c);
  if (ocr) {
    page.PrintBoxInch((y0 + 890) / 254.0, (x0 + 456) / 254.0, (y0 + 945) / 254.0,
                      (x0 + 2096) / 254.0, kOneLine, ocrSize, line);
    // Back to the normal font, so that text printed after the slip does not come out in the OCR
    // font.
    page.SetFontName(c.FONT);
  } else {
    job.Notice(PrintGlyphs(page, line, y0 + 890, x0 + 456));
  }
}

void PrintPaymentSlipSingleLine(const PageJob& job) {
  CPage& page = job.page;
  const DocumentRecord& d = job.doc;
  if (SlipAmount(d) < 0) return;
  const ConfigValues& c = job.config;
  SlipTexts t = CommonTexts(job, d);
  const std::string label = NumberLabel(job, d);
  if (c.ERLAGKUNDENDATEN == 0) {
    // The two spaces at the end are the mark at which CustomerDataLines breaks the line; a single
    // space would keep both numbers on one line.
    t.customerData = label + " " + LongToText(d.DOCNR) + "  ";
    if (c.KUNDENNUMMERAUFDOK) t.customerData += "KundenNr.: " + LongToText(d.KUNDENNR);
  } else {
    if (c.KUNDENNUMMERAUFDOK) t.customerData = "KundenNr.: " + LongToText(d.KUNDENNR) + "  ";
    t.customerData += label + " " + LongToText(d.DOCNR);
  }
  t.notice = "Achtung: Bei Online Banking bitte diese Zahl im Feld 'Kundendaten einsetzen: " +
             CustomerNumberText(job, d);
  // This form prints the recipient without the street; its wide box joins the block into one line,
  // the narrow one keeps the breaks.
  t.recipient = Recipient(job, d, false);

  page.SetFontName(c.FONT);
  PrintBoxes(job, kSingleLine, t);
  Take004FromServerSettings(job);
}

// PaymentSlipBounds makes the same choice by length: a code of five characters prints the
// multi-line form, one of eleven the single-line form.
void PrintPaymentSlip(PageJob& job) {
  if (job.config.ERLAGBLZ.size() > 6)
    PrintPaymentSlipSingleLine(job);
  else
    PrintPaymentSlipMultiLine(job);
}

}  // namespace kalvo
