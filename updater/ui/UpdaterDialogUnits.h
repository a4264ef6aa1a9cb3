#pragma once
// The dialogs are laid out in the dialog units of their templates (a character box of 6 x 13
// pixels at 96 dpi), each control named by its id.
#include <QRect>
#include <QWidget>

namespace kalvoupd {

inline QRect Dlu(int x, int y, int w, int h) {
  return {x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8};
}

template <typename W>
W* Place(QWidget* parent, int id, QRect dlu) {
  auto* w = new W(parent);
  if (id != 0) w->setObjectName(QString::number(id));
  w->setGeometry(Dlu(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
  return w;
}

}  // namespace kalvoupd
