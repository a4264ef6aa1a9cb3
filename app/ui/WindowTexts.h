#pragma once
// The main window's edits outside the recipient block, under the dialog's member names.
#include <string>

namespace kalvo {

struct WindowTexts {
  std::string m_strSearch, m_strDate, m_strDocumentNumber, m_strSubject;
};

}  // namespace kalvo
