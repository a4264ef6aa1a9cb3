#pragma once
// How a text goes into the message editor.
class QString;
class QTextEdit;

namespace kalvo {

// Longer than this without a blank, a run of text is broken anywhere: Qt's search for a word
// boundary in it takes time by the square of its length.
constexpr int kLongestWrappedRun = 1000;

// Puts a text into the message editor. The window wraps at word boundaries, anywhere in a text
// with a longer run; a run that ends by itself (-E) lays no line out for a window nobody sees.
void SetEditorText(QTextEdit* editor, const QString& text);

}  // namespace kalvo
