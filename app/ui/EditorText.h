#pragma once
// The message editor's text as documents and templates store it.
#include <string>

class QString;
class QTextEdit;

namespace kalvo {

// The editor's lines, each trimmed, joined by CRLF, without a final line end.
std::string TrimmedEditorText(const QTextEdit* editor);

// Longer than this without a blank, a run of text is broken anywhere: Qt's search for a word
// boundary in it takes time by the square of its length.
constexpr int kLongestWrappedRun = 1000;

// Puts a text into the message editor. The window wraps at word boundaries, anywhere in a text
// with a longer run; a run that ends by itself (-E) lays no line out for a window nobody sees.
void SetEditorText(QTextEdit* editor, const QString& text);

}  // namespace kalvo
