#include "app/ui/EditorText.h"

#include <QTextEdit>

#include "core/TextHelpers.h"
#include "platform/Files.h"

namespace kalvo {

std::string TrimmedEditorText(const QTextEdit* editor) {
  std::vector<std::string> lines = SplitLines(editor->toPlainText().toStdString());
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\r\n";
    out += Trim(lines[i]);
  }
  return out;
}

}  // namespace kalvo
