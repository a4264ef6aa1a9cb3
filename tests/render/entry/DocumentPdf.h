#pragma once
// The test entry of the document page renderer: documents drawn page by page, as the output
// routine draws them, into a real PDF (595 x 842 pt at resolution 600, as the PDF component
// writes them) that tests read back with the poppler tools.
#include <memory>
#include <string>
#include <vector>

#include "printing/render/DocumentPage.h"

class QPdfWriter;
class QPainter;

namespace kalvo {

class PageDevice;
struct DocumentRecord;

struct RenderRun {
  int firstPage = 0;            // 0-based index of the document's first sheet in the file
  int pages = 0;                // pages drawn
  std::vector<int> results;     // the pages PrintDocumentPage said follow, for each page asked
};

// One PDF file; documents rendered into it follow each other.
class DocumentPdf {
 public:
  explicit DocumentPdf(const std::string& path);
  ~DocumentPdf();
  DocumentPdf(const DocumentPdf&) = delete;
  DocumentPdf& operator=(const DocumentPdf&) = delete;

  // Renders doc: page 1, then while the page before said more follow, the next one, 31 at
  // most. The A3 form prints its follow pages without the slip flag, and the payment-slip-only
  // mode stops after page 1, as the output routine does.
  RenderRun Render(const DocumentRecord& doc, int slipFlag, const PageContext& context = {});
  int SheetsWritten() const { return sheets_; }
  // Ends the file (also done by the destructor).
  void Finish();

 private:
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PageDevice> device_;
  int sheets_ = 0;
};

// One document, one file.
RenderRun RenderDocumentToPdf(const std::string& path, const DocumentRecord& doc, int slipFlag,
                              const PageContext& context = {});

}  // namespace kalvo
