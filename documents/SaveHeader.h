#pragma once
// What a save of the editor's document stores per document type: the header values handed to
// the store, the payment-term rule, the event-log text and the remark of the new overview row.
#include <array>
#include <string>

#include "documents/store/DocumentSaving.h"

namespace kalvo {

// The editor's values for one pass of a save, as the dialog has read them.
struct EditorSaveValues {
  int type = 0;
  int id = 0;      // 0 new row; the selected document in change mode
  int docNr = 0;   // 0 draws the next number
  int documentDate = 0;
  int time = 0;
  int paidDate = 0;
  std::string name1, name2, name3, street, postcode, town;
  int country = 0;
  long long customerNumber = 0;  // as typed; the check refuses what KUNDENNR cannot hold
  std::string subject;  // field 1068: subject, or the amount of a receipt
  std::string email, mobile, fax, phone, title, firstName, surname, personalSalutation;
  std::string selectionDateText;
  std::array<std::string, 5> vars;
  std::string discount, skonto;  // percent texts, "." as decimal point
  int paymentMethod = 0;
  std::string paymentTerm;
  int dispatch = 0;
  std::string validity;
  std::string reference, uid, clerk;
  int productRowLines = 3;
  double vatTotal = 0.0;
  double finalAmount = 0.0;   // after skonto, field 1051
  double skontoAmount = 0.0;  // field 1049
};

// SMS, e-mail, letter and receipt keep their text in a side file.
bool HasSideText(int type);
// SMS, e-mail and letter have no item rows.
bool HasNoItemRows(int type);

// A term beyond two years is a typing slip; a manual dunning letter's field holds a date.
std::string ApplyPaymentTermRule(int type, const std::string& term);

// A typed amount or percentage, "," read as ".".
double ReadTypedNumber(const std::string& text);

DocumentHeaderValues BuildSaveHeader(const EditorSaveValues& v);

// "%s an '%s' wurde gespeichert" with the type's name and the first name line that is filled.
std::string SavedLogText(int type, const std::string& name1, const std::string& name2,
                         const std::string& name3);

}  // namespace kalvo
