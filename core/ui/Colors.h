#pragma once
// Colours are kept as profiles store them, Windows values 0x00BBGGRR.
#include <QColor>

namespace kalvo {

inline QColor FromColorRef(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline unsigned ToColorRef(const QColor& q) {
  return unsigned(q.red()) | (unsigned(q.green()) << 8) | (unsigned(q.blue()) << 16);
}

}  // namespace kalvo
