#pragma once
// Enter in the search field searches the addresses as the search button does, so a name can
// be typed and taken by keyboard.
#include <QObject>

namespace kalvo {

class WindowCommands;

class SearchFieldEnter : public QObject {
 public:
  // Watches the field's keys; lives as long as its parent.
  SearchFieldEnter(QObject& field, const WindowCommands& commands, QObject* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const WindowCommands& m_commands;
};

}  // namespace kalvo
