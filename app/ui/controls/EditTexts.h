#pragma once
// Edits and the texts they show, exchanged in either direction by one table of control ids and
// members (the dialog's own fields, the totals, the recipient block).
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <string>
#include <utility>

#include "core/TypedAmount.h"

namespace kalvo {

// How an edit writes its text: as kept, or as an amount the German way (read back with a point).
enum class EditForm { AsKept, Amount };

template <typename Values>
using EditText = std::pair<int, std::string Values::*>;

// The edits are root's children named by their control ids; one that is not there is left out.
template <typename Values, std::size_t N>
void ExchangeEditTexts(const QWidget& root, const EditText<Values> (&table)[N], Values& values,
                       bool fromControls, EditForm form = EditForm::AsKept) {
  const bool amount = form == EditForm::Amount;
  for (const auto& [id, text] : table) {
    auto* edit = root.findChild<QLineEdit*>(QString::number(id));
    if (!edit) continue;
    if (fromControls)
      values.*text = amount ? WithDecimalPoint(edit->text().toStdString()) : edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(amount ? ScreenNumberText(values.*text) : values.*text));
  }
}

}  // namespace kalvo
