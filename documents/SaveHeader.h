#pragma once
// What a save of the editor's document stores per document type: the header values handed to
// the store, the payment-term rule, the event-log text and the remark of the new overview row.
#include <string>

#include "documents/store/DocumentSaving.h"

namespace kalvo {

// A field of the editor as a save reads it, once: its text as typed (which a refusal quotes) and
// the number it stands for, a decimal comma or a German amount ("1.234,50") read with a point.
// fits is false when no finite double holds the text's number: the check refuses it then.
struct TypedNumber {
  TypedNumber() = default;
  // Not explicit: a field is read where its text is taken.
  TypedNumber(std::string typed);
  TypedNumber(const char* typed) : TypedNumber(std::string(typed)) {}
  std::string text;
  double value = 0.0;
  bool fits = true;
};

// A field holding a whole number (days), read once: its leading integer beside the text.
struct TypedCount {
  TypedCount() = default;
  TypedCount(std::string typed);
  TypedCount(const char* typed) : TypedCount(std::string(typed)) {}
  std::string text;
  long long value = 0;
};

// The editor's header for one pass of a save: the record's columns as the dialog holds them
// (DOCTYPE, names and address, contact, VAR1-5, UID, REFERENZ, BEARBEITER, NUM1, LAND, SELDATUM;
// BEZAHLTU the payment list's index, VERSAND the dispatch way, EBETRAG the final amount after
// skonto, SEBETRAG the skonto amount), and beside it the fields that store only a number or
// depend on the type, read as typed. The save completes ID, DOCNR, DOCDATUM, DOCZEIT, BEZAM (the
// paid date) and ZEICHEN1 (the VAT total).
struct EditorHeader {
  DocumentHeaderValues record;
  long long customerNumber = 0;  // as typed; the check refuses what KUNDENNR cannot hold
  TypedNumber subject;           // subject, or the amount of a receipt
  TypedNumber discount, skonto;  // percentages
  TypedCount paymentTerm;
  TypedCount validity;
};

// SMS, e-mail, letter and receipt keep their text in a side file.
bool HasSideText(int type);
// SMS, e-mail and letter have no item rows.
bool HasNoItemRows(int type);

// A term beyond two years is a typing slip; a manual dunning letter's field holds a date.
std::string ApplyPaymentTermRule(int type, const std::string& term);

// A typed amount or percentage, "," read as ".".
double ReadTypedNumber(const std::string& text);

// The header row a save stores for the editor's header: the columns the document type keeps,
// its codes for payment and dispatch, and the typed texts read as numbers.
DocumentHeaderValues StoredHeader(const EditorHeader& editor);

// "%s an '%s' wurde gespeichert" with the type's name and the first name line that is filled.
std::string SavedLogText(int type, const std::string& name1, const std::string& name2,
                         const std::string& name3);

}  // namespace kalvo
