#include "app/ui/editor/ConditionsPart.h"

#include <QVariant>
#include <QWidget>

#include "app/editor/ConditionsLine.h"
#include "app/ui/controls/MainDialogIds.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

void ConditionsPart::ShowLine(int documentType) const {
  QWidget* line = m_controls->findChild<QWidget*>(QString::number(idc::ConditionsLine));
  if (!line) return;
  if (Config().KONDITIONENANZ == 0) line->hide();
  const ConditionValues& v = m_values;
  EditorConditionValues c;
  c.documentType = documentType;
  c.itemRowLines = v.m_nItemRowLines;
  c.discount = v.m_strDiscountPercent;
  c.skonto = v.m_strSkontoPercent;
  c.paymentMethod = v.m_nPaymentMethod;
  c.paymentTerm = v.m_strPaymentTerm;
  c.vatId = v.m_strVatId;
  c.reference = v.m_strReference;
  c.validity = v.m_strValidity;
  c.dispatchWay = v.m_nDispatchWay;
  line->setProperty("text", QString::fromStdString(BuildConditionsLine(c)));
}

}  // namespace kalvo
