/*
 * The wrap mode is chosen from the new text before that text is set, so a long text is not laid
 * out under the mode left by the one before.
 */
#include "app/ui/editor/EditorText.h"

#include <QString>
#include <QTextEdit>

#include "core/Options.h"

namespace kalvo {
namespace {

bool HasLongRun(const QString& text) {
  int run = 0;
  for (const QChar c : text) {
    // A blank restarts the count, so 1000 characters in a row still pass and the 1001st returns
    // true.
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWrappedRun) return true;
  }
  return false;
}

}  // namespace

void SetEditorText(QTextEdit* editor, const QString& text) {
  if (Options().exitAfterAutomation) {
    editor->setLineWrapMode(QTextEdit::NoWrap);
  } else {
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setWordWrapMode(HasLongRun(text) ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  editor->setPlainText(text);
}

}  // namespace kalvo
