#pragma once
// The dialog templates give positions in dialog units of 8 pt "MS Sans Serif" (a character box
// of 6 x 13 pixels at 96 dpi); controls are placed by those figures so layouts can be checked
// against the templates.
#include <QFont>
#include <QRect>
#include <QWidget>

namespace kalvo {

inline QRect DluRect(int x, int y, int w, int h) {
  return QRect(x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8);
}

inline QSize DluSize(int w, int h) { return QSize(w * 6 / 4, h * 13 / 8); }

// The face and size the units stand for: a dialog placed by units takes it, so its texts fit the
// places the templates give them (the desktop's own font is wider).
inline QFont DialogFont() {
  QFont font("Arial");
  font.setPointSize(8);
  return font;
}

// Places a child by dialog units and names it by its control id.
template <typename W>
W* PlaceControl(QWidget* parent, int id, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  if (id != 0) widget->setObjectName(QString::number(id));
  widget->setGeometry(DluRect(x, y, w, h));
  return widget;
}

}  // namespace kalvo
