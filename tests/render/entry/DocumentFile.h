#pragma once
// A stored document for the renderer's test entry: a Windows-1252 text file of KEY=VALUE lines.
//   header fields by their column names (DOCTYPE=0, DOCNR=..., NAME1=..., EBETRAG=..., ...)
//   NUM1=n       text lines per item row
//   GROSS=1      prices include VAT
//   STAGE=n      stage of a manual dunning letter
//   ITEM=quantity;unit;product number;description;VAT rate;unit price
//   TEXT=line    a line of the text of an SMS, e-mail, letter or receipt
// Lines starting with "#" are skipped. Loading fills the record, its totals and its text.
#include <string>

namespace kalvo {

struct DocumentRecord;

// The file into document; false (with the reason in error) when the file cannot be read.
bool LoadDocumentFile(const std::string& path, DocumentRecord& document, std::string& error);

// Adds one item line to document with its line total; RecalcTotals afterwards.
void AddItemLine(DocumentRecord& document, double quantity, const std::string& unit,
                 const std::string& number, const std::string& description, double vatRate,
                 double price);

}  // namespace kalvo
