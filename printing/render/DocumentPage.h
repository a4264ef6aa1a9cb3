#pragma once
// The document page renderer: one page of a document record on a page engine, for the output
// routine and the print preview.
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

class CPage;
struct AddressBlockLayout;
struct ConfigValues;
struct DocumentRecord;
struct ItemPagePlan;
struct PrintLayout;
struct ServerSettings;

// What every page of a run draws from, made once by the run's caller.
struct RenderSettings {
  // The profile's settings. Written back only where the program's own setting changes: a
  // barcode file that cannot be replaced switches the barcode off, the mail-job server's
  // "004" mark is taken over.
  ConfigValues& config;
  // The working layout: each page fills in its texts and moves logo and end texts.
  PrintLayout& layout;
  const ServerSettings& server;
  const AddressBlockLayout& addressBlock;  // its sender line heads the first page
  std::string dataFolder;      // where the clerk's graphic is looked up
  bool grossMode = false;      // the document's prices include VAT
  int duplexPrinting = 0;      // the duplex switch: page 2 also carries an A4 slip's rows
  int manualDunningStage = 0;  // of a manual dunning letter: 0 none, 1 first, 2 second
  int serverClientNumber = 0;  // the mail-job account worked for, 0 none
};

// The program's own settings, layout and run state: for callers that have no others.
RenderSettings ProgramRenderSettings();

// How the run outputs the document the page belongs to.
struct PageContext {
  int mode = 0;                // the output mode of the run
  bool letterService = false;  // page 1 carries the letter service's hidden data lines
  // The item rows of the document's pages as the run prints them; null: as the page's own
  // slip flag gives them for every page.
  const ItemPagePlan* itemPages = nullptr;
};

// What one page call did.
struct [[nodiscard]] DrawnPage {
  bool drawn = false;  // something was drawn
  int more = 0;        // 0 when no page follows, else the document's page count
  // What the user is told of the page (an unreadable picture, a barcode switched off, a printer
  // driver whose table came out empty), in the order it arose, for the caller to tell.
  std::vector<std::string> notices;
  Outcome refusal{};  // why nothing was drawn, for the caller to tell
};

// Draws page pageNo (from 1) of doc on page from run's settings and layout, between its own
// StartPage and EndPage; slipFlag is set when the output carries a payment slip. Nothing is drawn
// (and no page follows) when the page frame does not fit the sheet or when the items would need
// more than 31 pages; the refusal says which.
DrawnPage PrintDocumentPage(CPage& page, const DocumentRecord& doc, const RenderSettings& run,
                            const PageContext& context, int slipFlag, int pageNo);

// The item rows of doc's pages when page 1 is printed with slipPage1 and page 2 with slipPage2,
// in the run's layout and profile.
ItemPagePlan PlanDocumentPages(const RenderSettings& run, const DocumentRecord& doc, int slipPage1,
                               int slipPage2);

// The message of a document whose items need more pages than a printout may have.
const char* TooManyPagesMessage();

}  // namespace kalvo
