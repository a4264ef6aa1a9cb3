#pragma once
// The program-wide values the document page renderer keeps or reads beside the document and
// the configuration.
namespace kalvo {

// 1 while the page being drawn is a credit note (an invoice with a negative amount); amounts
// then print without their sign. Back to 0 when the page is done.
int& CreditNotePrinting();
// 1 while a document is produced for the letter service: page 1 then carries the hidden
// data lines.
int& LetterServiceOutput();

// Whether the last PrintDocumentPage call drew anything (a refused page draws nothing and
// returns 0, as the last page of a document does).
int& PageDrawn();

// -value while a credit note prints, else value.
double ApplyCreditNoteSign(double value);

}  // namespace kalvo
