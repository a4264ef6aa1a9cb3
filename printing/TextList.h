#pragma once
// A list of text lines printed page by page inside the A4 document frame, each page closed by
// "--- Seite n von m ---": the invoice lists and the event log.
#include <string>
#include <vector>

namespace kalvo {

class CPage;

// Lines of one page: 2.4 mm each, at most 110, and no more than the frame holds together with
// the footer line below them. 0 when the frame holds no line at all.
int TextListLinesPerPage(int frameHeight);

// Prints the lines on the page's surface (StartPage/EndPage per page); the number of pages
// printed. A frame that makes no region shows "Ungültige Seitenmaße bei Drucker 1! Abbruch!"
// and prints nothing (0).
int PrintTextList(CPage* page, const std::string& fontName, int pointSize,
                  const std::vector<std::string>& lines);

}  // namespace kalvo
