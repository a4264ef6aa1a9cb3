#include "core/ui/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/LosingWorkQuestion.h"
#include "core/ui/CFrage.h"
#include "core/ui/CFrageJaNein.h"

namespace kalvo {
namespace {

// A message box is seen only by whoever sits at the screen; standard error (the journal when the
// launcher started us) keeps it for an administrator. One line each: the journal splits lines.
void CopyToStandardError(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::fprintf(stderr, "kalvo: %s\n", line.c_str());
  std::fflush(stderr);
}

// The window the message belongs to: the one in front (a progress box over the main window, a
// dialog). A box without an owner is placed by the window manager, often behind them all.
QWidget* FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

}  // namespace

PromptAnswer QtPrompter::Ask(const PromptRequest& request) {
  if (request.kind != PromptKind::Question && request.kind != PromptKind::TextInput)
    CopyToStandardError(request.text);
  switch (request.kind) {
    case PromptKind::Message:
    case PromptKind::Question: {
      CFrageJaNein dlg(FrontWindow());
      dlg.m_type =
          request.kind == PromptKind::Question ? MessageButtons::YesNo : MessageButtons::Ok;
      dlg.m_text = request.text;
      dlg.m_noIsDefault = request.kind == PromptKind::Question && request.preset == kPresetNo;
      return {dlg.exec() == 1 ? DialogResult::Ok : DialogResult::Cancel, {}};
    }
    case PromptKind::TextInput: {
      CFrage dlg(FrontWindow());
      dlg.m_question = request.text;
      dlg.m_answer = request.preset;
      if (dlg.exec() != 1) return {DialogResult::Cancel, {}};
      return {DialogResult::Ok, dlg.m_answer};
    }
    case PromptKind::SystemOk:
    case PromptKind::SystemOkCancel: {
      QMessageBox box(QMessageBox::Warning, QString::fromStdString(request.caption),
                      QString::fromStdString(request.text),
                      request.kind == PromptKind::SystemOk ? QMessageBox::Ok
                                                           : QMessageBox::Ok | QMessageBox::Cancel,
                      FrontWindow());
      return {box.exec() == QMessageBox::Ok ? DialogResult::Ok : DialogResult::Cancel, {}};
    }
  }
  return {DialogResult::Cancel, {}};
}

}  // namespace kalvo
