#pragma once
// The document page renderer: one page of a document record on a page engine, for the output
// routine and the print preview.
namespace kalvo {

class CPage;
struct DocumentRecord;

// How the run outputs the document the page belongs to.
struct PageContext {
  int mode = 0;                // the output mode of the run
  bool letterService = false;  // page 1 carries the letter service's hidden data lines
};

// What one page call did.
struct DrawnPage {
  bool drawn = false;  // something was drawn
  int more = 0;        // 0 when no page follows, else the document's page count
};

// Draws page pageNo (from 1) of doc on page, between its own StartPage and EndPage; slipFlag is
// set when the output carries a payment slip. Nothing is drawn (and no page follows) when the
// page frame does not fit the sheet or when the items would need more than 31 pages; both are
// told through the prompter.
DrawnPage PrintDocumentPage(CPage& page, const DocumentRecord& doc, const PageContext& context,
                            int slipFlag, int pageNo);

// The message of a document whose items need more pages than a printout may have.
const char* TooManyPagesMessage();

}  // namespace kalvo
