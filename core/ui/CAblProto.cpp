/*
 * Shows the log's latest records as text and hands the same records to the printer. Each exec
 * rebuilds the content before the dialog appears, so entries written since the last showing are
 * included. One pass over the records fills both m_lines for printing and m_text for the edit.
 * Printing leaves the dialog open.
 */
#include "core/ui/CAblProto.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/Globals.h"
#include "core/log/EventLog.h"
#include "core/log/LogPrint.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {
constexpr int kMaxRecordsShown = 1000;
}

CAblProto::CAblProto(QWidget* parent) : QDialog(parent) {
  setObjectName("151");
  setWindowTitle("Protokoll");
  setFixedSize(DluSize(478, 311));
  auto* print = PlaceControl<QPushButton>(this, 1085, 420, 291, 50, 14);
  print->setText("Drucken");
  print->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 354, 291, 50, 14);
  cancel->setText("Abbrechen");
  m_textEdit = PlaceControl<QPlainTextEdit>(this, 1084, 9, 6, 459, 276);
  m_textEdit->setReadOnly(true);
  m_textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  connect(print, &QPushButton::clicked, this, &CAblProto::OnPrint);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CAblProto::OnInitDialog() {
  m_lines.clear();
  m_font = QFont("Courier New");
  m_font.setPixelSize(14);
  m_font.setFixedPitch(true);
  // Asks for another monospaced font where Courier New is not installed, so the columns stay
  // aligned.
  m_font.setStyleHint(QFont::Monospace);
  m_textEdit->setFont(m_font);

  std::string separator = std::string(111, '-') + "\r\n";
  std::string header =
      "DATUM      UHRZEIT  DOC-NUMMER LOG-TEXT CLIENT=" + Paths().workstationId + "\r\n";
  m_lines = {separator, header, separator};
  m_text = separator + header + separator;
  // At most the newest 1000 records are looked at; other profiles' entries count towards them.
  std::string line;
  // With three records this reads 3, 2 and 1; record number 0 then makes ReadLogLine return 1 and
  // ends the loop. A negative count stops it at once, leaving just the header.
  for (int i = 0; i < kMaxRecordsShown; ++i) {
    if (ReadLogLine(LogRecordCount() - i, line) != 0) break;
    // An empty line means another profile's record: it is skipped, not taken as the end.
    if (line.empty()) continue;
    m_lines.push_back(line);
    m_text += line + "\r\n";
  }
  QString shown = QString::fromStdString(m_text);
  shown.replace("\r\n", "\n");
  m_textEdit->setPlainText(shown);
}

int CAblProto::exec() {
  OnInitDialog();
  // Nothing here accepts the dialog, so leaving by the cancel button gives 2.
  return QDialog::exec() == QDialog::Accepted ? 1 : 2;
}

void CAblProto::OnPrint() {
  LogPrintJob job;
  job.printerName = State().printer1Name;
  job.lines = m_lines;
  ShowFailure(PrintLogLines(job));
}

void CAblProto::closeEvent(QCloseEvent* event) {
  m_font = QFont();
  QDialog::closeEvent(event);
}

}  // namespace kalvo
