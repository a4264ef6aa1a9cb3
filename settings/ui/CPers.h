#pragma once
// The salutation-rules dialog "Einstellungen der perönlichen Anrede": five rules of the text
// variable "!!PERSANREDE", the salutation without names, and a preview of the text variables of
// the recipient in the editor, which the opener fills.
#include <QDialog>
#include <map>
#include <string>

#include "settings/SalutationRules.h"

namespace kalvo {

class CPers : public QDialog {
  Q_OBJECT
 public:
  explicit CPers(QWidget* parent = nullptr, bool multiUser = false);

  // Preview texts by the id of their static (1305 "!!PERSANREDE", 1015 "!!NAME1", ...).
  std::map<int, std::string> m_preview;
  // 1 OK, 2 cancelled, -2 show again.
  int m_result = 2;

  int exec() override;
  void OnInitDialog();
  void accept() override;  // OnOK
  void reject() override;  // OnCancel
  void OnTestSettings();
  void PickAddressField(int rule);
  void UpdateData(bool fromControls);
  QWidget* Control(int id) const;

 private:
  SalutationRules m_rules;
  bool m_multiUser;
};

}  // namespace kalvo
