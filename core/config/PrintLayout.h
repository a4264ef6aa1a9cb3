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
  std::string Text;        // text, or the file name of a picture or text file
  std::string SecondText;  // the font name of the page frames
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Extra = 0;
  int Flags = kAlignLeft;
  int FontSize = 11;
  int LastValue = 0;
  void Reset() { *this = PrintElement(); }
  bool operator==(const PrintElement&) const = default;
};

struct DunningStage {
  int Days = 0;  // days over the payment term before the stage applies
  double Fee = 0.0;
  std::string Text;
  std::string TextFile;
  void Reset() { *this = DunningStage(); }
  bool operator==(const DunningStage&) const = default;
};

struct AddressBlockLayout {
  PrintElement SenderLine;    // the small line above the recipient; text ABSTEXTZEILE
  PrintElement AddressBlock;  // the recipient block on documents, the address on labels
  void InitDefaults();
};

struct ItemTableColumns {
  int Top = 0;  // vertical position of the item table
  std::array<std::string, 6> Titles;
  std::array<int, 6> Widths = {};
  void SetDefaults();
};

// The list of invoices in a dunning letter.
struct InvoiceListColumns {
  std::array<std::string, 5> Titles;
  std::array<int, 5> Widths = {};
  void SetDefaults();  // leaves width 3 as it is
};

struct PrintLayout {
  std::string SmallLogoFile;  // SmallLogoFileName(LOGODATEI)
  std::string EndText;        // the lines of the end-text file
  int EndTextIsBitmap = 0;    // the end "text" is a picture
  std::string EndBitmapFile;
  std::string ClosingText;    // the lines of the closing-text file

  PrintElement Logo;           // LOGOFORMAT
  PrintElement Signature;      // UNTERSCHRIFTFORMAT
  PrintElement ClerkGraphic;   // GRAFIKPOSBEARBEITER
  PrintElement InvoiceExtraText;  // RECHTEXTEXTRADATEI
  PrintElement OtherExtraText;    // ANDEREDOKUMENTETEXTEXTRADATEI
  PrintElement DocumentText;      // TEXTAUFDOKUMENT
  PrintElement A4Frame;        // A4RECHNUNGSFORMAT
  PrintElement A3Frame;        // A3RECHNUNGSFORMAT
  PrintElement PageFrame;      // the frame in use; the print routines fill it before drawing
  // Item rows of a page in text lines: a full following page, a second page on the back of the
  // first, the first page, a first page with the payment slip (RECHPRODUKTLAENGEN).
  std::array<int, 4> ItemRowCounts = {};  // kDefaultItemRowCounts after InitDefaults
  PrintElement Title;              // TITEL
  PrintElement InvoiceIsDeliveryNote;  // RECHISTLIEFERSCHEIN
  PrintElement Date;               // DATUM
  PrintElement DateLabel;          // DOCDATUMTXT
  PrintElement OwnVatIdLabel;      // UIDTXT
  PrintElement OwnVatId;           // UIDNR
  PrintElement CustomerVatIdLabel; // UIDKUTXT
  PrintElement CustomerVatId;      // UIDKUNR
  PrintElement NumberLabel;        // RECHNRTXT
  PrintElement Number;             // RECHNRNR
  PrintElement CustomerNumberLabel;  // KUNDENNRTXT
  PrintElement CustomerNumber;       // KUNDENNRNR
  PrintElement TaxNumberLabel;     // STEUERNRBEZ
  PrintElement TaxNumber;          // STEUERNRTEXT
  PrintElement DueDateLabel;       // FAELLIGTXT
  PrintElement DueDate;            // FAELLIGDAT
  PrintElement ReferenceLabel;     // REFERENZTXT
  PrintElement Reference;          // REFERENZNR
  PrintElement ClerkLabel;         // BEARBEITERTXT
  PrintElement Clerk;              // BEARBEITERNR
  PrintElement EndTextFile;        // ENDEDATEI: file name, alignment and size of the end text
  PrintElement ClosingTextFile;    // SCHLUSSDATEI
  ItemTableColumns ItemTable;      // RECHTABELLE
  InvoiceListColumns InvoiceList;  // MAHNTABELLE
  PrintElement Subtotal;           // ZWISCHENSUMME1TXT
  int OutputMode = 0;              // of the current print command
  std::array<DunningStage, 4> DunningStages;  // 0 the payment reminder, 1-3 the levels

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
