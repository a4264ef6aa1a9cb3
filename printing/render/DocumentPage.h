#pragma once
// The document page renderer: one page of a document record on a page engine, for the output
// routine and the print preview.
namespace kalvo {

class CPage;
struct DocumentRecord;

// Draws page pageNo (from 1, in order: pages keep state between calls) of doc on page, between its own StartPage and EndPage; slipFlag is set when the output carries a
// payment slip. Returns 0 when no page follows, else the document's page count. Nothing is
// drawn (and 0 returned) when the page frame does not fit the sheet or when the items would
// need more than 31 pages; both are told through the prompter.
int PrintDocumentPage(CPage& page, DocumentRecord& doc, int slipFlag, int pageNo);

// The message of a document whose items need more pages than a printout may have.
const char* TooManyPagesMessage();

}  // namespace kalvo
