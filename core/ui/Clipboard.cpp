/*
 * Passes a text to the clipboard Qt keeps for the whole application.
 */
#include "core/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/MessageBox.h"

namespace kalvo {

void CopyToClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    SystemMessageBox("Die Zwischenablage kann nicht geöffnet werden");
    return;
  }
  // An empty text leaves the clipboard's earlier content untouched.
  if (!text.empty()) clipboard->setText(QString::fromStdString(text));
}

}  // namespace kalvo
