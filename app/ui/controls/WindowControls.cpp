/*
 * Finds a control by object name, its id in decimal digits.
 */
#include "app/ui/controls/WindowControls.h"

namespace kalvo {

QWidget* WindowControls::Control(int id) const {
  return m_client.findChild<QWidget*>(QString::number(id));
}

}  // namespace kalvo
