#pragma once
// The values of one overview row: what the header query, a saved document or another
// workstation's row record fill in, and what the list shows and sends.
#include <string>

namespace kalvo {

// The values of one row, in the order the overview takes them.
struct OverviewRowData {
  int source = 0;             // 0 saved here, 1 query, 2 received over the network
  int askEarlierDunning = 0;  // both set: a paid 2nd/3rd dunning letter marks and asks
  int askEarlierDunning2 = 0;
  int select = 0;
  int row = 0;  // index to insert at or to write; -1 nothing is done
  int ID = 0;
  int DOCTYPE = 0;
  int MAHNUNG = 0;
  int STORNO = 0;
  int BEZAM = 0;
  double EBETRAG = 0.0;
  int KUNDENNR = 0;
  int DOCNR = 0;
  std::string NAME1, NAME2, NAME3;
  int LAND = 0;
  std::string PLZ, ORT;
  int DOCDATUM = 0;
  int BEZAHLTU = 0;
  int VERSAND = 0;
  int AUSGABE = 0;
  int KOPIEVER = 0;
  std::string remark;
  std::string HANDY, EMAIL;
  int DOCZEIT = 0;
  double ZEICHEN1 = 0.0;
  int markInvoicesPaid = 0;  // a paid dunning letter marks the invoices it dunned as paid
};

}  // namespace kalvo
