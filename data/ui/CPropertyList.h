#pragma once
// A list of name/value rows: the name cell on grey left of a movable divider, the value cell
// right of it, and an in-place editor over the value of the current row. The rows belong to
// whoever adds them.
#include <QListWidget>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kalvo {

// The item data of one row.
struct PropertyRow {
  std::string name;   // the label
  std::string value;  // what the user edits
  int itemType = 1;   // 1 edit field (the only kind the program creates), 2 combo, 3 button
  std::string items;  // choices of the combo kind, "|"-separated
};

class CPropertyList : public QListWidget {
  Q_OBJECT
 public:
  explicit CPropertyList(QWidget* parent = nullptr);
  ~CPropertyList() override;

  static constexpr int kRowHeight = 20;

  // Appends a row; the list does not own it. Result: the new index.
  int AddItem(PropertyRow* row);
  PropertyRow* Row(int index) const;
  int RowCount() const { return count(); }
  // -1 the next row (after the last: row 0), -2 the previous (before row 0: the last), any other
  // value that row; then shows its editor. Result: the previous current row.
  int MoveCurrentRow(int index, int rowCount);
  // Repaints the rows and puts the current row's value back into its editor.
  void Refresh();

  int Divider() const { return m_divider; }
  QLineEdit* Editor() const { return m_edit; }
  QComboBox* Combo() const { return m_combo; }
  QPushButton* Button() const { return m_button; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class PropertyRowDelegate;
  void ShowEditor();
  void HideEditors();
  void PlaceDivider();
  bool NearDivider(int x) const;

  QLineEdit* m_edit = nullptr;      // 713
  QComboBox* m_combo = nullptr;     // 712
  QPushButton* m_button = nullptr;  // 714
  int m_divider = 0;                // 0: not placed yet
  bool m_dividerMoved = false;      // by the user: kept as it is
  bool m_tracking = false;
  int m_trackX = 0;
};

}  // namespace kalvo
