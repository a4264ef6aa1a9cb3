// What the message editor gives back of a text put into it, as an unattended run without the
// editor takes it.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "app/editor/EditorLines.h"

namespace kalvo {
namespace {

TEST(MessageEditorText, IsWhatTheEditorGivesBack) {
  const char* const texts[] = {
      "Sehr geehrte Damen und Herren,\r\ndanke.\r\n",
      "eins\rzwei\ndrei\r\n\r\nvier",
      "Absatz\u2029Zeile\u2028Ende",
      "100\u00a0EUR\tnetto, Grüße",
      "",
      "\r\n\r\n",
  };
  for (const char* text : texts) {
    QTextEdit editor;
    editor.setPlainText(QString::fromUtf8(text).replace("\r\n", "\n"));
    EXPECT_EQ(MessageEditorText(text), editor.toPlainText().toStdString()) << text;
  }
}

}  // namespace
}  // namespace kalvo
