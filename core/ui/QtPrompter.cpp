#include "core/ui/QtPrompter.h"

#include <QMessageBox>

#include "core/ui/CFrage.h"
#include "core/ui/CFrageJaNein.h"

namespace kalvo {

PromptAnswer QtPrompter::Ask(const PromptRequest& request) {
  switch (request.kind) {
    case PromptKind::Message:
    case PromptKind::Question: {
      CFrageJaNein dlg;
      dlg.m_nType = request.kind == PromptKind::Question ? 4 : 0;
      dlg.m_strText = request.text;
      return {dlg.exec(), {}};
    }
    case PromptKind::TextInput: {
      CFrage dlg;
      dlg.m_strQuestion = request.text;
      dlg.m_strAnswer = request.preset;
      int r = dlg.exec();
      return {r, r == kIdOk ? dlg.m_strAnswer : std::string()};
    }
    case PromptKind::SystemOk:
    case PromptKind::SystemOkCancel: {
      QMessageBox box(QMessageBox::Warning, QString::fromStdString(request.caption),
                      QString::fromStdString(request.text),
                      request.kind == PromptKind::SystemOk ? QMessageBox::Ok
                                                           : QMessageBox::Ok | QMessageBox::Cancel);
      return {box.exec() == QMessageBox::Ok ? kIdOk : kIdCancel, {}};
    }
  }
  return {kIdCancel, {}};
}

}  // namespace kalvo
