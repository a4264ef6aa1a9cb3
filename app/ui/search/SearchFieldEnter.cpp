// Enter in the search field runs the search button's command.
#include "app/ui/search/SearchFieldEnter.h"

#include <QEvent>
#include <QKeyEvent>

#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowCommands.h"

namespace kalvo {

SearchFieldEnter::SearchFieldEnter(QObject& field, const WindowCommands& commands, QObject* parent)
    : QObject(parent), m_commands(commands) {
  // Qt drops the filter by itself when either object is destroyed, so nothing has to remove it.
  field.installEventFilter(this);
}

bool SearchFieldEnter::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  m_commands.RunCommand(idc::SearchButton);
  // True ends the event here, so the field does not handle the key as well.
  return true;
}

}  // namespace kalvo
