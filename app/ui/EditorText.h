#pragma once
// The message editor's text as documents and templates store it.
#include <string>

class QTextEdit;

namespace kalvo {

// The editor's lines, each trimmed, joined by CRLF, without a final line end.
std::string TrimmedEditorText(const QTextEdit* editor);

}  // namespace kalvo
