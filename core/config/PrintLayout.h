#pragma once
// The print layout records the configuration fills and the page renderer reads. Positions and
// sizes are in 1/10 mm from the top left of the printable area, font sizes in points.
// Fields that are one key's plain value (FONT, SKONTOTAGE, ERLAGBLZ, ...) are not repeated
// here: they are read as Config().KEY.
#include <array>
#include <string>

namespace kalvo {

// The item rows of a full page, a back page, the first page and a first page with the payment
// slip (RECHPRODUKTLAENGEN), as the layout starts.
inline constexpr std::array<int, 4> kDefaultItemRowCounts = {48, 30, 24, 9};

// Text flags of the page engine.
inline constexpr int kAlignLeft = 32;
inline constexpr int kAlignRight = 64;
inline constexpr int kAlignCenter = 128;

struct PrintElement {
  std::string text;        // text, or the file name of a picture or text file
  std::string secondText;  // the font name of the page frames
  int X = 0;
  int Y = 0;
  int width = 0;
  int height = 0;
  int extra = 0;
  int flags = kAlignLeft;
  int fontSize = 11;
  int lastValue = 0;
  void Reset() { *this = PrintElement(); }
  bool operator==(const PrintElement&) const = default;
};

struct DunningStage {
  int days = 0;  // days over the payment term before the stage applies
  double fee = 0.0;
  std::string text;
  std::string textFile;
  void Reset() { *this = DunningStage(); }
  bool operator==(const DunningStage&) const = default;
};

struct AddressBlockLayout {
  PrintElement senderLine;    // the small line above the recipient; text ABSTEXTZEILE
  PrintElement addressBlock;  // the recipient block on documents, the address on labels
  void InitDefaults();
};

struct ItemTableColumns {
  int top = 0;  // vertical position of the item table
  std::array<std::string, 6> titles;
  std::array<int, 6> widths = {};
  void SetDefaults();
};

// The list of invoices in a dunning letter.
struct InvoiceListColumns {
  std::array<std::string, 5> titles;
  std::array<int, 5> widths = {};
  void SetDefaults();  // leaves width 3 as it is
};

struct PrintLayout {
  std::string smallLogoFile;  // SmallLogoFileName(LOGODATEI)
  std::string endText;        // the lines of the end-text file
  int endTextIsBitmap = 0;    // the end "text" is a picture
  std::string endBitmapFile;
  std::string closingText;  // the lines of the closing-text file

  PrintElement logo;              // LOGOFORMAT
  PrintElement signature;         // UNTERSCHRIFTFORMAT
  PrintElement clerkGraphic;      // GRAFIKPOSBEARBEITER
  PrintElement invoiceExtraText;  // RECHTEXTEXTRADATEI
  PrintElement otherExtraText;    // ANDEREDOKUMENTETEXTEXTRADATEI
  PrintElement documentText;      // TEXTAUFDOKUMENT
  PrintElement a4Frame;           // A4RECHNUNGSFORMAT
  PrintElement a3Frame;           // A3RECHNUNGSFORMAT
  PrintElement pageFrame;         // the frame in use; the print routines fill it before drawing
  // Item rows of a page in text lines: a full following page, a second page on the back of the
  // first, the first page, a first page with the payment slip (RECHPRODUKTLAENGEN).
  std::array<int, 4> itemRowCounts = {};  // kDefaultItemRowCounts after InitDefaults
  PrintElement title;                     // TITEL
  PrintElement invoiceIsDeliveryNote;     // RECHISTLIEFERSCHEIN
  PrintElement date;                      // DATUM
  PrintElement dateLabel;                 // DOCDATUMTXT
  PrintElement ownVatIdLabel;             // UIDTXT
  PrintElement ownVatId;                  // UIDNR
  PrintElement customerVatIdLabel;        // UIDKUTXT
  PrintElement customerVatId;             // UIDKUNR
  PrintElement numberLabel;               // RECHNRTXT
  PrintElement number;                    // RECHNRNR
  PrintElement customerNumberLabel;       // KUNDENNRTXT
  PrintElement customerNumber;            // KUNDENNRNR
  PrintElement taxNumberLabel;            // STEUERNRBEZ
  PrintElement taxNumber;                 // STEUERNRTEXT
  PrintElement dueDateLabel;              // FAELLIGTXT
  PrintElement dueDate;                   // FAELLIGDAT
  PrintElement referenceLabel;            // REFERENZTXT
  PrintElement reference;                 // REFERENZNR
  PrintElement clerkLabel;                // BEARBEITERTXT
  PrintElement clerk;                     // BEARBEITERNR
  PrintElement endTextFile;        // ENDEDATEI: file name, alignment and size of the end text
  PrintElement closingTextFile;    // SCHLUSSDATEI
  ItemTableColumns itemTable;      // RECHTABELLE
  InvoiceListColumns invoiceList;  // MAHNTABELLE
  PrintElement subtotal;           // ZWISCHENSUMME1TXT
  int outputMode = 0;              // of the current print command
  std::array<DunningStage, 4> dunningStages;  // 0 the payment reminder, 1-3 the levels

  // Every start value except the dunning stages.
  void InitDefaults();
};

PrintLayout& Layout();
AddressBlockLayout& AddressBlock();

// The small logo beside a logo file: the file name upper-cased with ".BMP" made "KLEIN.BMP";
// the folder stays as written.
std::string SmallLogoFileName(const std::string& logoFile);

// The reminder text of dunning stage 0 and its file.
std::string DefaultReminderText();
inline constexpr const char* kDefaultReminderFile = "ko1erinn.txt";

// The layout records as a profile load starts: address block, layout, the four stages, then the
// reminder of stage 0.
void ResetPrintLayoutRecords();

}  // namespace kalvo
