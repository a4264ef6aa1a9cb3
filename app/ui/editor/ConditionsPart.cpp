/*
 * Composes the one-line summary of a document's conditions for a given type and puts it into the
 * widget found by its id.
 */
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
  // Hiding does not end the method: the text is still set below, so the hidden line holds the
  // current values.
  if (Config().KONDITIONENANZ == 0) line->hide();
  const ConditionValues& v = m_values;
  EditorConditionValues c;
  c.documentType = documentType;
  c.itemRowLines = v.itemRowLines;
  c.discount = v.discountPercent;
  c.skonto = v.skontoPercent;
  c.paymentMethod = v.paymentMethod;
  c.paymentTerm = v.paymentTerm;
  c.vatId = v.vatId;
  c.reference = v.reference;
  c.validity = v.validity;
  c.dispatchWay = v.dispatchWay;
  line->setProperty("text", QString::fromStdString(BuildConditionsLine(c)));
}

}  // namespace kalvo
