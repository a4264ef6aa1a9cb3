// The in-place editor of the description and the message editor break their lines where the
// printed document does: the text is laid out at printer resolution over the printed width, and
// the first line's end is then measured in the editor's own font on screen. No printer is needed.
#include "app/ui/itemgrid/GridMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

constexpr int kPrinterDpi = 600;
// More than four lines of any page's width.
constexpr int kMeasuredCharacters = 4096;

}  // namespace

QString MeasureSampleText() {
  QString sample;
  for (int i = 0; i < 18; ++i) sample += QString::fromUtf8("ööääüüßß90");
  return sample;
}

FirstLineMeasure MeasureFirstLine(const QString& text, const QFont& screenFont, int widthTenthMm) {
  FirstLineMeasure m;
  if (text.isEmpty() || widthTenthMm <= 0) return m;
  QFont printerFont = screenFont;
  printerFont.setPixelSize(std::max(1, int(screenFont.pointSizeF() > 0 ? screenFont.pointSizeF()
                                                                       : Config().STANDARDFONTGROESSE) *
                                            kPrinterDpi / 72));
  printerFont.setKerning(false);
  QTextDocument doc;
  doc.setDocumentMargin(0);
  doc.setDefaultFont(printerFont);
  // The first lines are measured: laid out whole, a long text would cost the window its time.
  doc.setPlainText(text.left(kMeasuredCharacters));
  doc.setTextWidth(widthTenthMm / 254.0 * kPrinterDpi);
  doc.documentLayout();  // lay out once, measure only
  QTextLayout* layout = doc.firstBlock().layout();
  if (!layout || layout->lineCount() == 0) return m;
  int firstLength = layout->lineAt(0).textLength();
  QFontMetrics fm(screenFont);
  QString first = text.left(firstLength);
  while (first.endsWith(' ')) first.chop(1);
  m.firstLineEnd = fm.horizontalAdvance(first.left(std::max(0, int(first.size()) - 1)));
  if (layout->lineCount() >= 4) {
    // Half the distance from line 1 to the line holding the character at three line lengths.
    int target = layout->lineForTextPosition(std::min(3 * firstLength, int(text.size()) - 1)).lineNumber();
    m.lineHeight = std::max(1, target * fm.lineSpacing() / 2);
  }
  return m;
}

int ItemGridPart::CalcGridColumnWidths(DescriptionMeasure measure) {
  EditorLayoutValues layout = EditorLayout();
  int width = 0;
  if (IsDunningLetterType(m_document->Type()))
    width = layout.dunningColumnWidths[2];
  else if (measure == DescriptionMeasure::EditorText)
    width = layout.itemColumnWidths[2];
  else
    width = layout.itemColumnWidths[2] + layout.itemColumnWidths[3];
  QString text = measure == DescriptionMeasure::Sample ? MeasureSampleText() : m_editor->toPlainText();
  FirstLineMeasure m = MeasureFirstLine(text, m_editor->font(), width);
  SetEditLineHeight(m.lineHeight + 35);
  return m.firstLineEnd;
}

}  // namespace kalvo
