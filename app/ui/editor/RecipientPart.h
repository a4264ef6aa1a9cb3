#pragma once
// The recipient block as a part of the main window: its edits, the country combo and the caption
// with the customer number, and what an address brings along that no edit shows. The controls
// are the dialog's (made with the others); the part finds them by id. The values are the
// edited document's.
#include <QObject>
#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "app/editor/RecipientFill.h"
#include "app/editor/RecipientValues.h"

class QComboBox;
class QWidget;

namespace kalvo {

class RecipientPart : public QObject {
  Q_OBJECT
 public:
  // values: the edited document's recipient; controls: the widget that holds the block's
  // controls (and the selection list) by id.
  RecipientPart(RecipientValues& values, QWidget* controls, QObject* parent = nullptr);

  // Edits <-> values (true: take the edits' texts into the values).
  void Exchange(bool fromControls);
  const RecipientValues& Values() const { return m_values; }
  // Values put in (the edits follow with Exchange(false)).
  void SetValues(const RecipientValues& values) { m_values = values; }
  template <typename T>
  void Set(T RecipientValues::*field, std::type_identity_t<T> value) {
    m_values.*field = std::move(value);
  }
  // Row of the address results, or -1 the current address; beyond the results empty values.
  // Fills the values and the country combo (not the edits) and returns the address taken.
  AddressValues TakeAddress(int row);
  // The current address written into its row of the selection list and of the results; the
  // list's row count.
  int UpdateAddressRow(int row);
  // The code in brackets of the country combo, else the own country's.
  int CountryCode() const;
  // The country table into the combo, the own country chosen.
  void FillCountryCombo();
  // "Empfänger (KuNr: n)" over the block.
  // withButtons: the block's search, sample, edit and save buttons shown too (outside the
  // compact layout).
  void SetCaption(const std::string& customerNumber, bool withButtons);
  // The selection list's row of that address ID removed; its index, 0 when none was found.
  int RemoveAddressRow(long addressId);
  // What a new recipient starts from: customer number, the block's texts, phone, mobile, e-mail.
  void Clear();
  QComboBox* CountryCombo() const;

 signals:
  // An address went into the values (the row TakeAddress was given).
  void addressTaken(int row);

 private:
  QWidget* Control(int id) const;
  QWidget* m_controls;
  RecipientValues& m_values;
};

}  // namespace kalvo
