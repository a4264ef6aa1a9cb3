#pragma once
// One call of the document page renderer: the page it draws on and what its phases work out
// for the phases after them. Positions are 1/10 mm; "region" positions count from the page
// frame, "sheet" positions from the sheet.
#include <string>
#include <vector>

#include "core/Pagination.h"
#include "documents/DocumentRecord.h"
#include "core/config/PrintLayout.h"
#include "core/Vocabulary.h"
#include "printing/render/DocumentPage.h"

namespace kalvo {

class CPage;
class CPrintRegion;

struct PageJob {
  PageJob(CPage& page, const DocumentRecord& doc, const RenderSettings& run,
          const PageContext& context, int slipFlag, int pageNo);

  CPage& page;
  const DocumentRecord& doc;
  const RenderSettings& run;
  ConfigValues& config;
  PrintLayout& layout;
  const ServerSettings& server;
  const int mode;            // the output mode of the run
  const bool letterService;  // page 1 carries the letter service's data lines
  const ItemPagePlan* itemPages;  // the run's page plan, or null
  // An invoice with a negative amount: its amounts print without their sign.
  const bool creditNote;
  const int slipFlag;
  const int pageNo;
  PrintElement& frame;  // the page frame in use (the layout's working copy)
  CPrintRegion* region = nullptr;

  int a3LogoShift = 0;      // the A3 form moves logo, marks and graphics right
  int followPageShift = 0;  // number label and item table move up on later pages
  int vatRows = 0;          // VAT rows the totals and VAT table show

  // Pagination of this page.
  int first = 0;      // item range [first, end)
  int end = 0;
  int pageCount = 0;  // 0 for a one-page document
  std::string pageText;  // text documents: this page's share of the text
  int bodyBottom = 0;    // B
  int totalsLimit = 0;   // L

  // Item table and totals.
  int tableTop = 0;       // T
  double rowHeight = 0;   // H
  double itemRowHeight = 0;
  int maxLines = 0;       // M
  double row = 0;         // R: below the table top
  double pageSum = 0;
  int tablesTop = 0;      // Y: where the VAT table, payment terms and closing text go
  double totalsBottom = 0;  // where the last line of the totals ends (region)
  double subtotalBottom = 0;  // the subtotal bar's lower edge (region); 0 without the bar

  // What the page has to tell the user, in the order it arose: the output tells it once the
  // page is drawn.
  std::vector<std::string> notices;
  void Notice(std::string text);  // nothing for an empty text
  void Notice(std::vector<std::string> texts);

  PageRules Rules() const { return MakePageRules(config, layout, run.duplexPrinting); }
  bool TextDocument() const;
  bool DunningLetter() const;
  bool LastPage() const { return pageCount == 0 || pageNo == pageCount; }
  int Type() const { return doc.DOCTYPE; }
  int FrameRight() const { return frame.X + frame.width; }  // as region boxes reach

  // Texts and drawings in region positions; bitmaps in sheet positions.
  void RegionBox(double top, double left, double bottom, double right, unsigned flags,
                 int pointSize, const std::string& text) const;
  void RegionBar(double top, double left, double bottom, double right, unsigned fill,
                 unsigned lineFlags) const;
  // A text of the item table or the totals: a left-aligned one kept off its column's left
  // line, a right-aligned one off its right line.
  void CellBox(double top, double left, double bottom, double right, unsigned flags,
               int pointSize, const std::string& text) const;
  // A header element: its position, the standard size, reaching to the frame's right.
  void ElementBox(const PrintElement& element, const std::string& text, int yShift = 0) const;
  void SheetBitmap(double top, double left, double bottom, double right, const std::string& file);
};

// Texts in the item table, the totals and the VAT table keep this far (1/10 mm) off the
// column lines beside them; the item rows start this far below the header bar.
inline constexpr int kCellSidePadding = 6;
inline constexpr int kFirstRowGap = 5;

// Table top, row heights and the lines of this page (every page with a body needs them).
void SetUpItemTable(PageJob& job);
// Where item-table column k (0 to 6) begins: the widths before it added up.
int ColumnEdge(const PageJob& job, int k);
// Logo and end picture: on paper only when the printer is to print them (PDF, preview and fax
// always carry them).
bool PrintsLogoBitmaps(const PageJob& job);
// The amount text of the totals: sign dropped on a credit note.
std::string AmountText(const PageJob& job, double value);
// -value on a credit note, else value.
double CreditNoteSign(const PageJob& job, double value);

// A file named in the profile as it lies in the data folder (exact name first, then any case).
std::string LocalFile(const std::string& name);

// What the set-up of a page decided.
enum class PageSetUp {
  Draw,      // the page is drawn
  SlipOnly,  // the slip-only mode drew the slip; nothing more is drawn
  Refused    // nothing is drawn
};

// The set-up's decision, and why a refused page is not drawn (for the output to tell).
struct PageSetUpResult {
  PageSetUp step = PageSetUp::Draw;
  Outcome refusal;
};

// The phases of PrintDocumentPage, in their order.
PageSetUpResult SetUpPage(PageJob& job);
void PrintLetterServiceLines(PageJob& job);
void PrintLetterhead(PageJob& job);
void PrintFoldMarks(PageJob& job);
void PrintFirstPageHeader(PageJob& job);
int PrintNumberLabel(PageJob& job);  // the top of the fax line
void PrintFirstPageFields(PageJob& job, int faxLineTop);
void PrintTaxNumber(PageJob& job);
void PaginatePage(PageJob& job);
void PrintOmrMarks(PageJob& job);
void PrintBarcode(PageJob& job);
void PrintClerkGraphic(PageJob& job);
void PrintTableHeader(PageJob& job);
void PrintTextBody(PageJob& job);
void PrintExtraTexts(PageJob& job);
void PrintEndTexts(PageJob& job);
void PrintPageNumber(PageJob& job);
void PrintItemRows(PageJob& job);
void PrintTotals(PageJob& job);
void PrintVatTable(PageJob& job);
void PrintPaymentTerms(PageJob& job);
void PrintClosingTextAndSlip(PageJob& job);

}  // namespace kalvo
