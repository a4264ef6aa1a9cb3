/*
 * Builds the controls of one settings page from the rows of a PageSpec and moves values between
 * those controls and the page state. The constructor only lays out the controls; OnInitDialog
 * fills the state and then the controls, and OnApply goes the other way and hands the state to
 * ApplyPage. OnButton and LeaveField first read the controls into the state, so both work on what
 * the user has just typed. Row ids tie it all together: they key the control maps and, as object
 * names, lead eventFilter back to the row.
 */
#include "settings/ui/SettingsPageWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigValues.h"
#include "messaging/ui/COnline.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
#include "settings/DatabasePages.h"
#include "settings/DocumentSettingsPage.h"
#include "settings/FieldChecks.h"
#include "settings/PageValues.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {
namespace {

using K = ControlKind;

QString Q(const std::string& s) { return QString::fromStdString(s); }
// A null caption becomes an empty string, so rows may leave their caption out.
QString Q(const char* s) { return QString::fromUtf8(s ? s : ""); }

bool IsLineEdit(K kind) {
  return kind == K::Edit || kind == K::ReadOnly || kind == K::Password || kind == K::UpperCase ||
         kind == K::Digits;
}

bool TakesRowSpace(K kind) { return IsLineEdit(kind) || kind == K::MultiLine; }
// A short number field keeps its width; the other fields take the room of their line.
bool Widens(K kind) { return TakesRowSpace(kind) && kind != K::Digits; }

// Leaving a field for another control of the page checks it; a window switch or a popup
// (the check's own message box among them) does not.
bool FieldLeft(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

SettingsPageWidget::SettingsPageWidget(const PageSpec& spec, QWidget* parent)
    : QWidget(parent), m_spec(spec) {
  setObjectName(QString::number(spec.dialogId));
  // Both the page and its state refer to the caller's spec instead of holding a copy, so the spec
  // must outlive the widget.
  m_state.spec = &m_spec;
  Build();
}

// Gives null for an id no row has. Id 0 is never registered, which is how UpdateData passes over
// unnumbered rows.
QWidget* SettingsPageWidget::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// Walks the rows once, in order. A line or a group can be laid out only when its last member is
// known, so endLine and endGroup run when the next one starts, and once more after the loop.
void SettingsPageWidget::Build() {
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  QVBoxLayout* column = left;
  QGroupBox* box = nullptr;
  QVBoxLayout* lines = nullptr;
  QHBoxLayout* line = nullptr;
  int groupId = 0;
  std::vector<QLabel*> leadLabels;
  std::vector<std::pair<K, QWidget*>> lineWidgets;
  bool usedRight = false;
  // A line without a field to widen: its texts but the last share the room, so column heads
  // stand over the fields below; otherwise the line keeps to the left.
  auto endLine = [&] {
    // No line is open at the first group, nor just after a group has started.
    if (!line) return;
    bool widens = false;
    for (const auto& [kind, w] : lineWidgets) widens = widens || Widens(kind);
    if (!widens) {
      int texts = 0;
      // With three texts the first two get stretch 1 and the last keeps its own width. With one
      // text or none nothing would take the spare room, so a stretch at the end does.
      for (const auto& [kind, w] : lineWidgets) texts += kind == K::Text;
      int seen = 0;
      for (const auto& [kind, w] : lineWidgets)
        if (kind == K::Text && ++seen < texts) line->setStretchFactor(w, 1);
      if (texts < 2) line->addStretch(1);
    }
    lineWidgets.clear();
  };
  // The labels at the start of a group's lines share one width, so the fields line up.
  auto endGroup = [&] {
    // Label widths of 40, 75 and 60 all become 75. The list is emptied so the next group measures
    // only its own labels.
    int width = 0;
    for (QLabel* l : leadLabels) width = std::max(width, l->sizeHint().width());
    for (QLabel* l : leadLabels) l->setMinimumWidth(width);
    leadLabels.clear();
  };
  auto startGroup = [&](const PageControl& row) {
    endLine();
    endGroup();
    // The column is never set back to the left, so groups after the first one with this flag also
    // land on the right, flagged or not.
    if (row.flags & kRightColumn) column = right, usedRight = true;
    box = new QGroupBox(Q(row.caption), this);
    if (row.id) {
      box->setObjectName(QString::number(row.id));
      m_controls[row.id] = box;
    }
    lines = new QVBoxLayout(box);
    column->addWidget(box);
    // The old line belongs to the previous box. Clearing it makes the next row open a new line
    // even if it carries kSameLine.
    line = nullptr;
    groupId = row.id;
  };
  for (const PageControl& row : m_spec.controls) {
    if (row.kind == K::Group) {
      startGroup(row);
      continue;
    }
    // Rows before the first group still need a box: they get one without caption or id, which
    // therefore is not entered in m_controls or m_groupChildren.
    if (!box) startGroup(PageControl{0, K::Group, ""});
    const bool newLine = !line || !(row.flags & kSameLine);
    if (newLine) {
      endLine();
      line = new QHBoxLayout;
      lines->addLayout(line);
    }
    if (TakesRowSpace(row.kind) && row.caption && *row.caption) {
      auto* label = new QLabel(Q(row.caption), box);
      line->addWidget(label);
      m_captions[row.id] = label;
      if (newLine) leadLabels.push_back(label);
    } else if (row.kind == K::Text && newLine) {
      // A label that an edit of the same line follows lines up like the others.
      auto next = &row + 1;
      // The end test comes first, since the last row has no successor to look at.
      if (next != m_spec.controls.data() + m_spec.controls.size() && (next->flags & kSameLine) &&
          TakesRowSpace(next->kind))
        leadLabels.push_back(nullptr);
    }
    QWidget* w = MakeControl(row, box);
    // The null entry pushed above held the place until the label existed. It is filled in the same
    // pass, so endGroup never meets a null.
    if (row.kind == K::Text && !leadLabels.empty() && leadLabels.back() == nullptr)
      leadLabels.back() = static_cast<QLabel*>(w);
    line->addWidget(w, Widens(row.kind) ? 1 : 0);
    lineWidgets.push_back({row.kind, w});
    // Rows without an id are laid out too, but they cannot be looked up, hidden or read later.
    if (row.id) {
      w->setObjectName(QString::number(row.id));
      m_controls[row.id] = w;
      if (groupId) m_groupChildren[groupId].push_back(row.id);
    }
  }
  // The last line and the last group have no successor that would close them.
  endLine();
  endGroup();
  left->addStretch(1);
  right->addStretch(1);
  // Deleting the unused layout also takes it out of the columns layout, its parent.
  if (!usedRight) delete right;
}

// Creates the widget for one row and connects what it needs to react. Build sets the object name
// only after this returns; until then eventFilter finds no row for the widget and passes its
// events on.
QWidget* SettingsPageWidget::MakeControl(const PageControl& row, QWidget* parent) {
  QWidget* w = nullptr;
  switch (row.kind) {
    case K::Text: {
      auto* l = new QLabel(Q(row.caption), parent);
      w = l;
      break;
    }
    case K::MultiLine: {
      auto* e = new QPlainTextEdit(parent);
      e->setMinimumSize(420, 220);
      // The filter decides what Enter does in this field.
      e->installEventFilter(this);
      w = e;
      break;
    }
    case K::Check: w = new QCheckBox(Q(row.caption), parent); break;
    case K::Radio:
    case K::RadioNext: {
      auto* r = new QRadioButton(Q(row.caption), parent);
      const PageControl* first = RadioGroupOf(m_spec, row.id);
      // The group is stored under the id of its first button, where UpdateData looks it up. The
      // reference points into the map, so a group created here is kept there. Separate button
      // groups let several sets of radio buttons share one box.
      QButtonGroup*& group = m_radioGroups[first ? first->id : row.id];
      if (!group) group = new QButtonGroup(this);
      group->addButton(r);
      w = r;
      break;
    }
    case K::DropList: {
      auto* c = new QComboBox(parent);
      for (const std::string& e : DropListEntries(row)) c->addItem(Q(e));
      w = c;
      break;
    }
    // Stays empty here: UpdateData fills it from the state's entries, which may differ each time.
    case K::CountryCombo: {
      auto* c = new QComboBox(parent);
      c->setMaxVisibleItems(20);
      w = c;
      break;
    }
    case K::Button: {
      auto* b = new QPushButton(Q(row.caption), parent);
      const int id = row.id;
      connect(b, &QPushButton::clicked, this, [this, id] { OnButton(id); });
      w = b;
      break;
    }
    case K::ColourSample: {
      auto* l = new QLabel(Q(row.caption), parent);
      l->setAlignment(Qt::AlignCenter);
      l->setMinimumHeight(28);
      l->setCursor(Qt::PointingHandCursor);
      // A label has no clicked signal, so eventFilter turns a mouse press into OnButton.
      l->installEventFilter(this);
      w = l;
      break;
    }
    // All line edit kinds end up here and differ only in the settings below.
    default: {
      auto* e = new QLineEdit(parent);
      e->setMinimumWidth(110);
      if (row.kind == K::ReadOnly) e->setReadOnly(true);
      if (row.kind == K::Password) e->setEchoMode(QLineEdit::Password);
      if (row.kind == K::Digits) {
        e->setMaxLength(5);
        e->setMaximumWidth(110);
        // The pattern allows zero digits, so the field can be emptied.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), e));
      }
      if (row.kind == K::UpperCase)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
          const int at = e->cursorPosition();
          e->setText(t.toUpper());
          e->setCursorPosition(at);
        });
      w = e;
      break;
    }
  }
  // A multi-line field with a check gets the filter a second time. Qt then keeps a single entry,
  // so each event is still seen once.
  if (row.check != FieldCheck::None) w->installEventFilter(this);
  // clicked comes from the user and not from setChecked, so filling the controls in UpdateData
  // does not set off the button action.
  if ((row.kind == K::Check || row.kind == K::Radio || row.kind == K::RadioNext) &&
      FindButton(m_spec, row.id)) {
    const int id = row.id;
    connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
            [this, id] { OnButton(id); });
  }
  return w;
}

void SettingsPageWidget::OnInitDialog() {
  // From now on the sheet does not initialise the page again, leaving a field runs its check, and
  // OK writes the page.
  m_opened = true;
  InitPage(m_spec, m_state);
  // exchange empties the list as it hands it over, so a later call does not show the same notices
  // again.
  ShowMessages(std::exchange(m_state.notices, {}));
  UpdateData(false);
}

void SettingsPageWidget::OnApply() {
  UpdateData(true);
  ApplyPage(m_state);
  ShowMessages(std::exchange(m_state.notices, {}));
}

// Copies every value in one direction, choosing the way by widget type. Either direction ends with
// repainting the samples and applying the hidden set, so a change of m_state.hidden shows after
// any call.
void SettingsPageWidget::UpdateData(bool fromControls) {
  for (const PageControl& row : m_spec.controls) {
    QWidget* w = Control(row.id);
    if (!w || row.kind == K::Group || row.kind == K::Text || row.kind == K::Button) continue;
    std::string& member = m_state.Text(row.id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (fromControls)
        member = e->text().toStdString();
      else
        e->setText(Q(member));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
      // The running value holds CRLF line ends; the edit holds bare line feeds.
      if (fromControls)
        member = t->toPlainText().toStdString();
      else
        t->setPlainText(Q(ReplaceAll(member, "\r\n", "\n")));
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      if (fromControls)
        m_state.SetNumber(row.id, c->isChecked() ? 1 : 0);
      else
        c->setChecked(m_state.Number(row.id) != 0);
    } else if (row.kind == K::Radio) {
      // The row of kind Radio stands for its whole group, and RadioNext rows match no branch. The
      // value is the position of the checked button: the second of three gives 1, none checked
      // gives -1.
      const std::vector<int> buttons = RadioButtons(m_spec, row.id);
      QButtonGroup* group = m_radioGroups[row.id];
      if (fromControls) {
        int index = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
          if (static_cast<QRadioButton*>(Control(buttons[i]))->isChecked()) index = int(i);
        m_state.SetNumber(row.id, index);
      } else {
        const int index = m_state.Number(row.id);
        // An exclusive group does not let its checked button be unchecked, so index -1 could not
        // clear it. Exclusivity is off only while the buttons are set.
        group->setExclusive(false);
        for (size_t i = 0; i < buttons.size(); ++i)
          static_cast<QRadioButton*>(Control(buttons[i]))->setChecked(int(i) == index);
        group->setExclusive(true);
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (row.kind == K::CountryCombo) {
        if (fromControls) {
          // This combo keeps its text as the value, while a DropList keeps the index.
          member = combo->currentText().toStdString();
        } else {
          combo->clear();
          for (const std::string& e : m_state.entries[row.id]) combo->addItem(Q(e));
          // A member that is not among the entries gives -1, which selects nothing.
          combo->setCurrentIndex(combo->findText(Q(member)));
        }
      } else if (fromControls) {
        m_state.SetNumber(row.id, combo->currentIndex());
      } else {
        const int index = m_state.Number(row.id);
        // With four entries 0 to 3 are selected as they are; 4 or a negative number selects
        // nothing.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
      }
    }
  }
  for (const PageControl& row : m_spec.controls)
    if (row.kind == K::ColourSample) PaintSample(row.id);
  PushVisibility();
}

void SettingsPageWidget::PushVisibility() {
  for (const auto& [id, w] : m_controls) {
    // Boxes wait for the second loop, because their visibility also depends on their fields.
    if (qobject_cast<QGroupBox*>(w)) continue;
    const bool shown = !m_state.hidden.count(id);
    w->setVisible(shown);
    if (auto it = m_captions.find(id); it != m_captions.end()) it->second->setVisible(shown);
  }
  // A hidden frame whose fields stay shown loses only its caption and border.
  for (const auto& [id, children] : m_groupChildren) {
    auto* box = static_cast<QGroupBox*>(Control(id));
    const bool hidden = m_state.hidden.count(id) > 0;
    bool fieldShown = false;
    for (int child : children) fieldShown = fieldShown || !m_state.hidden.count(child);
    box->setVisible(!hidden || fieldShown);
    box->setFlat(hidden);
    // The title is taken from the spec again, since hiding the frame has emptied the one in the
    // box.
    for (const PageControl& row : m_spec.controls)
      if (row.id == id && row.kind == K::Group) box->setTitle(hidden ? QString() : Q(row.caption));
  }
}

// Takes the colour from the running configuration, not from m_state, so it shows the key's current
// value. A row without a known key is left unpainted.
void SettingsPageWidget::PaintSample(int id) {
  const PageControl* row = FindControl(m_spec, id);
  const ConfigKey* key = row && row->key ? FindConfigKey(row->key) : nullptr;
  auto* sample = qobject_cast<QLabel*>(Control(id));
  if (!key || !sample) return;
  const auto rgb = ColorRefRgb(unsigned(LeadingInteger(ConfigValueText(*key, Config()))));
  sample->setStyleSheet(QString("background-color: rgb(%1,%2,%3); color: white;")
                            .arg(rgb[0])
                            .arg(rgb[1])
                            .arg(rgb[2]));
}

// Runs the action of a button, check box, radio button or colour sample. The controls are read
// first, because the closing UpdateData(false) would otherwise overwrite fresh input with older
// members.
void SettingsPageWidget::OnButton(int id) {
  const PageButton* b = FindButton(m_spec, id);
  if (!b) return;
  UpdateData(true);
  FileDialogs& dialogs = CurrentFileDialogs();
  // With two sources, 0 and 1 pick one, while -1 or 2 gives null, and the steps that need a source
  // are then skipped.
  const DataSourceGroup* source = b->source >= 0 && size_t(b->source) < m_spec.sources.size()
                                      ? &m_spec.sources[size_t(b->source)]
                                      : nullptr;
  auto text = [this](int field) { return m_state.Text(field); };
  switch (b->action) {
    case ButtonAction::PickFile:
    case ButtonAction::PickAccessFile:
      if (auto path = dialogs.PickFile(this, b->filter, b->defaultExt)) {
        if (b->action == ButtonAction::PickFile)
          m_state.Text(b->field) = *path;
        else if (source)
          TakeDatabaseFile(m_state, *source, *path);
      }
      // The dialog may have changed the current folder.
      ChangeToDataFolder();
      break;
    case ButtonAction::PickFolder:
      // The member receives the folder with a slash at its end. Without a result from the dialog
      // it stays as it was.
      if (auto folder = dialogs.PickFolder(this, b->filter ? b->filter : "", text(b->field)))
        m_state.Text(b->field) = EnsureTrailingSlash(*folder);
      ChangeToDataFolder();
      break;
    case ButtonAction::ShowFile:
      if (!text(b->field).empty())
        // A hand-off that fails has been told through the hook.
        static_cast<void>(OpenFileWithDesktop(PageFilePath(text(b->field)), TellByMessageBox()));
      break;
    case ButtonAction::PickDataSource:
      if (auto name = dialogs.PickDataSource(this); name && source)
        TakeDataSource(m_state, *source, *name);
      break;
    case ButtonAction::PickTable:
      if (source)
        if (auto table = dialogs.PickTable(this, source->connectionKind, text(source->dsn),
                                           text(source->uid), text(source->pwd)))
          TakeTable(m_state, *source, *table);
      break;
    case ButtonAction::PickColumn:
      if (source)
        if (auto column = dialogs.PickColumn(this, source->productColumns, text(source->dsn),
                                             text(source->uid), text(source->pwd),
                                             text(source->table)))
          TakeColumn(m_state, b->field, *column);
      break;
    case ButtonAction::PickColour:
      // A colour belongs to a configuration key rather than to a member, so the row must name one.
      if (const PageControl* row = FindControl(m_spec, id); row && row->key)
        if (auto colour = dialogs.PickColour(this)) TakeChosenColour(row->key, *colour);
      break;
    case ButtonAction::PickFont:
      if (auto font = dialogs.PickFont(this, text(b->field), Config().STANDARDFONTGROESSE))
        TakeChosenFont(m_state, font->first, font->second);
      break;
    case ButtonAction::OrderForm:
      // A document on the service's own site: shown without the connection prompt.
      if (COnline* online = OnlineWindow()) {
        online->Toggle(true);
        OnlineNavigate(Config().BRIEFDIENSTANMELDUNG, false);
      }
      break;
    // Has no action of its own; the work is done by the after hook below.
    case ButtonAction::Page:
      break;
  }
  // The hook runs even when a dialog returned nothing. Its notices are shown and its changes to
  // the state reach the controls in the next two lines.
  if (b->after) b->after(m_state);
  ShowMessages(std::exchange(m_state.notices, {}));
  UpdateData(false);
}

// Checks one field after the focus has left it. The flag m_checking keeps focus changes caused by
// the failure message from starting a second check inside the first.
void SettingsPageWidget::LeaveField(const PageControl& row) {
  if (m_checking || m_closing || !m_opened) return;
  m_checking = true;
  UpdateData(true);
  const Outcome checked = CheckField(row.check, m_state.Text(row.id));
  ShowFailure(checked);
  if (!checked.Ok())
    if (QWidget* field = Control(row.id)) QTimer::singleShot(0, field, [field] { field->setFocus(); });
  m_checking = false;
}

bool SettingsPageWidget::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  // A name that is not a number gives 0, and the event passes on untouched.
  const int id = w ? w->objectName().toInt() : 0;
  const PageControl* row = id ? FindControl(m_spec, id) : nullptr;
  if (!row) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut && row->check != FieldCheck::None &&
      FieldLeft(static_cast<QFocusEvent*>(event)->reason())) {
    // The event is not swallowed: it goes on to the field, which needs it to finish losing the
    // focus.
    LeaveField(*row);
  } else if (event->type() == QEvent::MouseButtonPress && row->kind == K::ColourSample) {
    OnButton(row->id);
    return true;
  } else if (event->type() == QEvent::KeyPress && row->kind == K::MultiLine) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ControlModifier) {
        static_cast<QPlainTextEdit*>(w)->insertPlainText("\n");
      } else if (auto* ok = window()->findChild<QPushButton*>("1")) {
        // The template has no want-return style: Enter confirms the sheet.
        ok->click();
      }
      // Swallowed in both cases, or the edit would add a line break of its own.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kalvo
