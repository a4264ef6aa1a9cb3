#pragma once
// One business document in memory: the header row, its item lines and its totals.
#include <string>
#include <vector>

#include "core/Vocabulary.h"
#include "documents/DocumentTotals.h"
#include "documents/ItemLine.h"

namespace kalvo {

// The free text of an SMS, e-mail, letter or receipt, as read from its file or the editor.
struct DocumentText {
  std::string text;  // its lines joined with CRLF, trailing white space removed
  // Where the signature marker stands (letters and dunning letters only): 0 none; the 1-based
  // line of the last marker; for letters page x 1000 + line on that page.
  int signatureLine = 0;
  int lineCount = 0;  // lines read
};

struct DocumentRecord : DocumentTotals {
  int ID = 0;
  int STORNO = 0;
  int DOCTYPE = 0;
  int DOCNR = 0;
  int importedDocNr = 0;  // the number an imported record asks to be stored under
  int DOCDATUM = 0;
  int DOCZEIT = 0;
  int MAHNUNG = 0;
  int MAHNDAT = 0;
  std::string NAME1, NAME2, NAME3;
  std::string STRASSE;
  int LAND = 0;  // the country's telephone code
  std::string PLZ, ORT;
  std::string UID;
  std::string EMAIL, HANDY;
  std::string TELEFON, TITEL, VORNAME, ZUNAME, PERSANREDE;
  std::string VAR1, VAR2, VAR3, VAR4, VAR5;
  int KOPIEVER = 0;
  int NUM1 = 3;  // text lines per item row of this document
  int NUM2 = 0;  // gross mode of this document
  int SELDATUM = 0;
  std::string FAX;
  int GUELTIG = 0;
  int KUNDENNR = 0;
  double RABATT = 0.0;
  double SKONTO = 0.0;
  int BEZAHLTU = 0;
  int ZAHLUNGZ = 0;
  double EBETRAG = 0.0;
  double SEBETRAG = 0.0;
  double ZEICHEN1 = 0.0;
  int BEZAM = 0;
  int VERSAND = 0;
  int AUSGABE = 0;
  std::string AMERKUNG;
  std::string BEARBEITER;
  std::string REFERENZ;

  // Lines.size() is what is held; LineCount follows it, except that a release with -1 keeps
  // the old count until the next allocation.
  int lineCount = 0;
  std::vector<ItemLine> lines;
  // Of the text types: the text their pages print. Not a column; the output reads it from the
  // document's file, the editor's record from the message control.
  DocumentText text;

  // Empties the header; DOCZEIT, KOPIEVER, GUELTIG, BEARBEITER, REFERENZ, the lines, the text
  // and the totals stay (every loader sets them).
  void Clear();
  // -1 releases the lines and keeps LineCount; 0 or less releases them and sets LineCount to
  // count; a positive count gives that many cleared lines.
  void ResizeItemLines(int count);
  // The VAT table and the totals from the stored item lines (their LineTotal as loaded).
  void RecalcTotals();
};

}  // namespace kalvo
