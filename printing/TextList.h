#pragma once
// A list of text lines printed page by page inside the A4 document frame, each page closed by
// "--- Seite n von m ---": the invoice lists and the event log.
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

class CPage;

// Lines of one page: 2.4 mm each, at most 110, and no more than the frame holds together with
// the footer line below them. 0 when the frame holds no line at all.
int TextListLinesPerPage(int frameHeight);

// What a list printed: its pages, or none and why ("Ungültige Seitenmaße bei Drucker 1!
// Abbruch!" for a frame that makes no region), for the caller to show.
struct [[nodiscard]] TextListPages {
  int pages = 0;
  Outcome refusal;
};

// Prints the lines on the page's surface (StartPage/EndPage per page).
TextListPages PrintTextList(CPage* page, const std::string& fontName, int pointSize,
                            const std::vector<std::string>& lines);

}  // namespace kalvo
