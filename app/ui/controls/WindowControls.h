#pragma once
// The main window's controls by id, for the parts that move, show or read them; the ids are the
// controls' object names (MainDialogIds.h). Dialogs a part opens go over Window().
#include <QWidget>

namespace kalvo {

class WindowControls {
 public:
  // client: the widget the controls are children of; window: the top-level window.
  WindowControls(QWidget& window, QWidget& client) : m_window(window), m_client(client) {}

  QWidget* Control(int id) const;
  template <typename W>
  W* ControlAs(int id) const {
    return qobject_cast<W*>(Control(id));
  }
  QWidget* Window() const { return &m_window; }

 private:
  QWidget& m_window;
  QWidget& m_client;
};

}  // namespace kalvo
