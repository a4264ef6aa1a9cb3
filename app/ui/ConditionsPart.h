#pragma once
// The conditions of the document in the editor as a part of the main window: discount, skonto,
// payment method and term, dispatch way, validity, reference, VAT id, clerk and the lines per
// item row, with the line under the grid that sums them up. The conditions dialog edits them;
// loading, the save, the totals and the templates read and set them here.
#include <string>
#include <type_traits>
#include <utility>

class QWidget;

namespace kalvo {

// The conditions under the dialog's member names.
struct ConditionValues {
  int m_nItemRowLines = 1;
  std::string m_strDiscountPercent, m_strSkontoPercent, m_strVatId, m_strReference, m_strValidity;
  int m_nPaymentMethod = 0;
  std::string m_strPaymentTerm;
  int m_nDispatchWay = -1;
  std::string m_strClerk;
};

class ConditionsPart {
 public:
  // controls: the widget that holds the conditions line by id.
  explicit ConditionsPart(QWidget* controls) : m_controls(controls) {}

  const ConditionValues& Values() const { return m_values; }
  void SetValues(const ConditionValues& values) { m_values = values; }
  template <typename T>
  void Set(T ConditionValues::*field, std::type_identity_t<T> value) {
    m_values.*field = std::move(value);
  }
  // "," of the two percent texts becomes ".", as the totals and the save read them.
  void NormalisePercents();

  // The summary under the grid for the document type; hidden when the configuration has it off.
  void ShowLine(int documentType) const;

  // The document last opened from the overview: what the conditions dialog offers as reference.
  const std::string& LastOpenedDocumentLabel() const { return m_lastOpenedLabel; }
  void NoteOpenedDocument(std::string label) { m_lastOpenedLabel = std::move(label); }

 private:
  QWidget* m_controls;
  ConditionValues m_values;
  std::string m_lastOpenedLabel;
};

}  // namespace kalvo
