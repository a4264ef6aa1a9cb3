#pragma once
// Edits and the texts they show, exchanged in either direction by one table of control ids and
// members (the dialog's own fields, the totals, the recipient block).
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <string>
#include <utility>

namespace kalvo {

template <typename Values>
using EditText = std::pair<int, std::string Values::*>;

// The edits are root's children named by their control ids; one that is not there is left out.
template <typename Values, std::size_t N>
void ExchangeEditTexts(const QWidget& root, const EditText<Values> (&table)[N], Values& values,
                       bool fromControls) {
  for (const auto& [id, text] : table) {
    auto* edit = root.findChild<QLineEdit*>(QString::number(id));
    if (!edit) continue;
    if (fromControls)
      values.*text = edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(values.*text));
  }
}

}  // namespace kalvo
