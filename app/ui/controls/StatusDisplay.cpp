/*
 * Writes texts to the status label, which is looked up by id on each call and must exist by then;
 * a full message also takes the next list colour and goes to the event log.
 */
#include "app/ui/controls/StatusDisplay.h"

#include <algorithm>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/LogSink.h"
#include "core/TextHelpers.h"

namespace kalvo {

CColorStaticST* StatusDisplay::Line() const {
  return m_controls.ControlAs<CColorStaticST>(idc::StatusLine);
}

void StatusDisplay::Show(const std::string& text, long docNr) const {
  NextColour();
  SetText(text);
  LogToEventLog(docNr, text);
}

void StatusDisplay::SetText(const std::string& text) const {
  CColorStaticST* label = Line();
  const int needed = label->fontMetrics().lineSpacing() * 2 + 2;
  QWidget* frame = m_controls.Control(idc::StatusGroup);
  if (text.find('\n') != std::string::npos && frame && label->height() < needed) {
    // One text line high by its units; two lines take the frame's room around it.
    const QRect r = label->geometry();
    const QRect f = frame->geometry();
    // The label grows about its own centre but stays 2 px inside the frame: with needed 32, centre
    // 120 and a frame from 100 to 140 it spans 104 to 135. Both rectangles must be in the same
    // parent's coordinates.
    const int top = std::max(f.top() + 2, r.center().y() - needed / 2);
    const int bottom = std::min(f.bottom() - 2, top + needed - 1);
    label->setGeometry(r.left(), top, r.width(), bottom - top + 1);
  }
  label->setText(QString::fromStdString(text));
}

void StatusDisplay::SetPlainText(const std::string& text) const {
  Line()->setText(QString::fromStdString(text));
}

void StatusDisplay::NextColour() const { Line()->SetBkColor(long(NextListRowColour())); }

std::string StatusDisplay::Text() const { return Line()->text().toStdString(); }

}  // namespace kalvo
