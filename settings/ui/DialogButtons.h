#pragma once
// OK (id 1, the default button) and "Abbrechen" (id 2) at the end of a dialog's button row.
#include <QHBoxLayout>
#include <QPushButton>
#include <utility>

namespace kalvo {

inline std::pair<QPushButton*, QPushButton*> AddOkCancel(QWidget* dialog, QHBoxLayout* row) {
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Abbrechen", dialog);
  cancel->setObjectName("2");
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return {ok, cancel};
}

}  // namespace kalvo
