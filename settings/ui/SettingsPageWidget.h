#pragma once
// One page of the settings sheet, built from its rows: the controls carry their ids as object
// names, the members live in the page state, and OnInitDialog runs when the page is first shown.
#include <QWidget>
#include <map>

#include "settings/SettingsPage.h"

class QButtonGroup;
class QLabel;

namespace kalvo {

class SettingsPageWidget : public QWidget {
  Q_OBJECT
 public:
  SettingsPageWidget(const PageSpec& spec, QWidget* parent = nullptr);

  const PageSpec& Spec() const { return m_spec; }
  PageState& State() { return m_state; }
  QWidget* Control(int id) const;
  // Whether the page was shown at least once: only such a page writes on OK.
  bool Opened() const { return m_opened; }

  // The running values into the members and the controls.
  virtual void OnInitDialog();
  // OK: the controls into the members, the keys into ConfigLines.
  virtual void OnApply();
  // Controls <-> members, and the page's shown and hidden controls.
  void UpdateData(bool fromControls);
  // A button, sample or box that the page acts on.
  void OnButton(int id);
  // While the sheet closes, leaving a field checks nothing.
  void SetClosing(bool closing) { m_closing = closing; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  QWidget* MakeControl(const PageControl& row, QWidget* parent);
  void LeaveField(const PageControl& row);
  void PushVisibility();
  void PaintSample(int id);

  const PageSpec& m_spec;
  PageState m_state;
  std::map<int, QWidget*> m_controls;
  std::map<int, QLabel*> m_captions;  // the label before an edit, shown and hidden with it
  std::map<int, QButtonGroup*> m_radioGroups;
  std::map<int, std::vector<int>> m_groupChildren;
  bool m_opened = false;
  bool m_checking = false;
  bool m_closing = false;
};

}  // namespace kalvo
