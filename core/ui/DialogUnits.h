#pragma once
// The designed dialogs give positions in dialog units of 8 pt "MS Sans Serif" (a character box
// of 6 x 13 pixels at 96 dpi); controls are placed by those figures so layouts read against the
// design.
#include <QRect>
#include <QWidget>

namespace kalvo {

inline QRect DluRect(int x, int y, int w, int h) {
  return QRect(x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8);
}

inline QSize DluSize(int w, int h) { return QSize(w * 6 / 4, h * 13 / 8); }

// Places a child by dialog units and names it by its control id.
template <typename W>
W* PlaceControl(QWidget* parent, int id, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  if (id != 0) widget->setObjectName(QString::number(id));
  widget->setGeometry(DluRect(x, y, w, h));
  return widget;
}

}  // namespace kalvo
