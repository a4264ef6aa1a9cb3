/*
 * Passes text between the message editor and the form that is stored: reading trims each line and
 * joins them with CRLF, writing picks the wrap mode first.
 */
#include "app/ui/EditorText.h"

#include <QString>
#include <QTextEdit>

#include "core/Options.h"
#include "core/TextHelpers.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

bool HasLongRun(const QString& text) {
  int run = 0;
  for (const QChar c : text) {
    // A blank restarts the count; a run of exactly 1000 still returns false, the next character
    // returns true.
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWrappedRun) return true;
  }
  return false;
}

}  // namespace

std::string TrimmedEditorText(const QTextEdit* editor) {
  std::vector<std::string> lines = SplitLines(editor->toPlainText().toStdString());
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += Trim(lines[i]);
  }
  return out;
}

void SetEditorText(QTextEdit* editor, const QString& text) {
  if (Options().ExitAfterAutomation) {
    editor->setLineWrapMode(QTextEdit::NoWrap);
  } else {
    // Set before the text goes in, so the new text is not laid out under the previous mode.
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setWordWrapMode(HasLongRun(text) ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
  }
  editor->setPlainText(text);
}

}  // namespace kalvo
