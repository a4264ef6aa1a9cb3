/*
 * Lets the user edit one record as a column of rows, then write it, append it as new or delete it.
 * exec() rebuilds the rows from m_names, loads the record's values into them and only then runs
 * the dialog, so the caller sets the names, types, kind and record reference beforehand. The list
 * edits the PropertyRow objects in m_rows directly, and Write() collects the values from there,
 * not from any widget. Buttons and function keys lead to the same methods.
 */
#include "data/ui/CDatenSatz.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "core/ui/DialogUnits.h"
#include "data/RecordEditorRows.h"
#include "data/RecordWriter.h"
#include "data/TableFields.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

struct ButtonRow {
  int id;
  const char* text;
  int x, y, w, h;
};
// The constructor looks the buttons up again by these ids as object names, so an id changed here
// has to be changed there too.
const ButtonRow kButtons[] = {
    {1, "OK", 355, 225, 50, 14},           {2, "Abbrechen", 355, 245, 50, 14},
    {1068, "Ändern - F4", 350, 140, 54, 14}, {1069, "Anfügen - F2", 350, 170, 54, 14},
    {1070, "Löschen - F8", 350, 200, 54, 14}, {1073, "Felder einlesen", 350, 25, 54, 15},
    {1074, "Felder leeren", 350, 5, 54, 15},
};

}  // namespace

CDatenSatz::CDatenSatz(QWidget* parent) : QDialog(parent) {
  setObjectName("138");
  setWindowTitle("Datensatz - Bearbeiten-Anfügen-Löschen");
  QFont f("MS Sans Serif");
  f.setPointSize(8);
  setFont(f);
  resize(DluSize(409, 302));
  m_list = PlaceControl<CPropertyList>(this, 1072, 6, 5, 329, 295);
  for (const ButtonRow& b : kButtons) {
    auto* button = PlaceControl<QPushButton>(this, b.id, b.x, b.y, b.w, b.h);
    button->setText(QString::fromUtf8(b.text));
    // Push buttons in a QDialog are auto-default, and one with the focus would take over the
    // default role from OK.
    button->setAutoDefault(false);
  }
  auto* ok = findChild<QPushButton*>("1");
  ok->setDefault(true);
  // The user gets no OK button: Write() and OnDelete() end the dialog through accept() themselves.
  ok->hide();
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(findChild<QPushButton*>("2"), &QPushButton::clicked, this, &QDialog::reject);
  connect(findChild<QPushButton*>("1068"), &QPushButton::clicked, this, [this] { OnModify(); });
  connect(findChild<QPushButton*>("1069"), &QPushButton::clicked, this, [this] { OnAppend(); });
  connect(findChild<QPushButton*>("1070"), &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(findChild<QPushButton*>("1073"), &QPushButton::clicked, this, [this] { OnReadFields(); });
  connect(findChild<QPushButton*>("1074"), &QPushButton::clicked, this, [this] { OnClearFields(); });
  FollowTheScreen(this);
}

// Members are destroyed before the QWidget base deletes its children, so m_rows would otherwise be
// gone while the list items still hold raw pointers to the rows.
CDatenSatz::~CDatenSatz() {
  // The list points into the rows; empty it before they go.
  m_list->clear();
}

int CDatenSatz::exec() {
  OnInitDialog();
  return QDialog::exec();
}

void CDatenSatz::OnInitDialog() {
  setWindowTitle(QString::fromStdString(m_caption));
  // The list goes first, because its items point into m_rows.
  m_list->clear();
  m_rows.clear();
  m_rowCount = int(m_names.size());
  for (size_t i = 0; i < m_names.size(); ++i) {
    auto row = std::make_unique<PropertyRow>();
    // The label must be set before AddItem, which measures it to place the divider. A missing type
    // counts as empty.
    row->name = RecordEditorLabel(m_names[i], i < m_types.size() ? m_types[i] : "", auto_);
    m_list->AddItem(row.get());
    // Moving the unique_ptr leaves the row at its address, so the pointer given to the list stays
    // valid.
    m_rows.push_back(std::move(row));
  }

  // Tall as the screen allows, at its top, 20 pixels from its right edge.
  QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768);
  int width = m_screenWidth > 0 ? m_screenWidth : screen.width();
  int height = (m_screenHeight > 0 ? m_screenHeight : screen.height()) - 20;
  // On a screen 1024 pixels wide starting at 0, the left edge is 1024 - 20 - 660 = 344 and the
  // dialog ends at 1004.
  setGeometry(screen.left() + width - 20 - 660, screen.top(), 660, height);
  QRect list = m_list->geometry();
  m_list->setGeometry(list.left(), list.top(), 520, std::max(40, height - 30 - list.top()));
  for (QPushButton* b : findChildren<QPushButton*>()) {
    // findChildren also descends into the list, whose own "..." button is placed by the list.
    if (b->parent() != this) continue;
    // As wide as its text needs, so that no caption is cut.
    QRect r = b->geometry();
    const int w = std::max(r.width(), b->sizeHint().width() + 8);
    // The right edges line up 10 pixels inside the dialog: a button 100 wide starts at 550.
    b->setGeometry(660 - 10 - w, r.top(), w, r.height());
  }
  // The filter sees a key before the focused child does. It covers only widgets that exist by now.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  OnReadFields();
  if (m_rowCount > 0) m_list->MoveCurrentRow(0, m_rowCount);
}

void CDatenSatz::OnReadFields() {
  int id = RecordEditorId(m_kind, m_recordRef);
  std::vector<std::string> values;
  if (id != 0) {
    bool updatable = false;
    std::string error;
    // A record that cannot be read is told; its fields stay empty.
    if (m_kind == 2)
      static_cast<void>(ReadProductRecord(updatable, id, values, error));
    else
      static_cast<void>(ReadAddressRecord(updatable, id, values, error));
    if (!error.empty()) ShowMessage(error);
  }
  // Values and rows are matched by position alone. Without a record, or where fewer values came
  // back, the remaining rows are emptied.
  for (size_t i = 0; i < m_rows.size(); ++i)
    m_rows[i]->value = i < values.size() ? values[i] : std::string();
  m_list->Refresh();
}

void CDatenSatz::OnClearFields() {
  for (auto& row : m_rows) row->value.clear();
  m_list->Refresh();
}

// m_values is rebuilt in row order, so its entries stay parallel to m_names and m_types. The
// returned key goes to m_modifiedId for an update and to m_appendedId otherwise.
void CDatenSatz::Write(bool isUpdate) {
  m_values.clear();
  for (auto& row : m_rows) m_values.push_back(StoredRecordValue(row->value));
  const RecordWrite written =
      WriteRecordToTable(m_kind, isUpdate, m_names, m_types, m_values, auto_);
  ShowFailure(written.failure);
  (isUpdate ? m_modifiedId : m_appendedId) = written.key;
  accept();
}

void CDatenSatz::OnModify() { Write(true); }
void CDatenSatz::OnAppend() { Write(false); }

void CDatenSatz::OnDelete() {
  int id = RecordEditorId(m_kind, m_recordRef);
  // Id 0 stands for no record, as in OnReadFields; the dialog stays open without a question.
  if (id == 0) return;
  const std::string& key = m_kind == 2 ? Config().ODBCPRID : Config().ODBCID;
  if (AskBeforeWorkIsLost("Wollen Sie den Datensatz mit der " + key + "=" + std::to_string(id) +
                      " wirklich löschen?") != DialogResult::Yes)
    return;  // the dialog stays open
  bool deleted = m_kind == 2 ? DeleteProductRecord(id) : DeleteAddressRecord(id);
  if (deleted) {
    if (m_kind == 1) m_deletedId = id;
  } else {
    ShowMessage("Der Datensatz konnte nicht gelöscht werden!");
  }
  accept();
}

// Returns true for a key that is used up here, which keeps it from the child widget. Tab therefore
// changes the row instead of the focus; Shift+Tab arrives as Key_Backtab and is left to Qt.
bool CDatenSatz::PreTranslateMessage(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* ke = static_cast<QKeyEvent*>(event);
  switch (ke->key()) {
    case Qt::Key_F4: OnModify(); return true;
    case Qt::Key_F8: OnDelete(); return true;
    case Qt::Key_F2: OnAppend(); return true;
    case Qt::Key_Tab:
    case Qt::Key_Down: m_list->MoveCurrentRow(-1, m_rowCount); return true;
    case Qt::Key_Up: m_list->MoveCurrentRow(-2, m_rowCount); return true;
    default: return false;
  }
}

bool CDatenSatz::eventFilter(QObject* watched, QEvent* event) {
  if (PreTranslateMessage(event)) return true;
  return QDialog::eventFilter(watched, event);
}

// QDialog's own handler would click the default button on Enter and reject on Escape; accepting
// the event here prevents both.
void CDatenSatz::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape belong to the field being edited: they never end the dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace kalvo
