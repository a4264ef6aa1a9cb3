/*
 * Builds the margin dialog in code and moves four numbers between its edits, its strings and the
 * profile. RunMarginsDialog loads the current values of one print format into the strings, exec()
 * copies them into the edits, and OnOK reads them back, converts them and hands them to
 * SaveMargins. The state that comes back decides whether the dialog stays open, closes, or closes
 * and ends the program too. Kind and strings have to be set before exec(), which fills the
 * controls just once.
 */
#include "printing/ui/CRaender.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {
// Posted to the main window when the settings could not be reloaded after a save.
constexpr int kExitCommand = 57665;
}

CRaender::CRaender(QWidget* parent, bool multiUser) : QDialog(parent), m_multiUser(multiUser) {
  setObjectName("198");
  setWindowTitle(QString::fromUtf8("Rändereinstellungen"));
  setFixedSize(DluSize(186, 126));
  m_format = PlaceControl<QGroupBox>(this, 1319, 7, 7, 172, 90);
  m_format->setTitle("A4 Dokument-Format");
  auto* group = PlaceControl<QGroupBox>(this, 0, 14, 19, 158, 72);
  group->setTitle("Dokumentenformat (Angaben in 1/10 mm)");
  // Each row ties a control id and label to the member that receives the created edit, so the loop
  // sets all four pointers that DoDataExchange relies on.
  struct Row {
    int id;
    const char* label;
    QLineEdit** edit;
  };
  const Row rows[] = {{1320, "Abstand von Papieroberkante", &m_topEdit},
                      {1321, "Abstand von Links", &m_leftEdit},
                      {1322, "Breite", &m_widthEdit},
                      {1323, "Höhe", &m_heightEdit}};
  int y = 31;
  std::vector<QLabel*> labels;
  for (const Row& r : rows) {
    labels.push_back(PlaceControl<QLabel>(this, 0, 21, y + 2, 100, 8));
    labels.back()->setText(QString::fromUtf8(r.label));
    *r.edit = PlaceControl<QLineEdit>(this, r.id, 124, y, 40, 12);
    y += 15;
  }
  auto* ok = PlaceControl<QPushButton>(this, 1, 75, 105, 50, 14);
  ok->setText("Speichern");
  ok->setDefault(true);
  auto* cancel = PlaceControl<QPushButton>(this, 2, 129, 105, 50, 14);
  cancel->setText("Abbrechen");
  // Dialog units were measured in the design's system font; in a wider font the labels and the
  // group's title would be cut, so the edits move right and the dialog grows by what they lack.
  int labelLack = 0;
  // Starting from 0 means that labels with room to spare never shrink the layout; the widest
  // shortage counts for all rows, which keeps the edits aligned.
  for (QLabel* l : labels) labelLack = std::max(labelLack, l->sizeHint().width() - l->width());
  if (labelLack > 0) {
    for (QLabel* l : labels) l->resize(l->width() + labelLack, l->height());
    for (QLineEdit* e : {m_topEdit, m_leftEdit, m_widthEdit, m_heightEdit})
      e->move(e->x() + labelLack, e->y());
  }
  // The title can need more than the labels do. If the labels lack 12 pixels and the title 20, the
  // edits move by 12, while both frames, the buttons and the dialog take 20.
  const int lack = std::max(labelLack, group->minimumSizeHint().width() - group->width());
  if (lack > 0) {
    group->resize(group->width() + lack, group->height());
    m_format->resize(m_format->width() + lack, m_format->height());
    for (QPushButton* b : {ok, cancel}) b->move(b->x() + lack, b->y());
    setFixedSize(width() + lack, height());
  }
  connect(ok, &QPushButton::clicked, this, &CRaender::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

// Other kinds keep the A4 title set in the constructor.
void CRaender::OnInitDialog() {
  if (m_kind == MarginsKind::A3Forms) m_format->setTitle("A3 Dokument-Format");
  if (m_kind == MarginsKind::AddressLabels) m_format->setTitle("Etikett-Format");
  DoDataExchange(false);
}

int CRaender::exec() {
  OnInitDialog();
  // Gives 1 for saved and 2 for anything else, the same numbers as the ids of the two buttons.
  return QDialog::exec() == QDialog::Accepted ? 1 : 2;
}

void CRaender::DoDataExchange(bool fromControls) {
  const std::pair<QLineEdit*, std::string*> bound[] = {{m_topEdit, &m_top},
                                                       {m_leftEdit, &m_left},
                                                       {m_widthEdit, &m_width},
                                                       {m_heightEdit, &m_height}};
  for (auto [edit, text] : bound) {
    if (fromControls)
      *text = edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(*text));
  }
}

void CRaender::OnOK() {
  DoDataExchange(true);
  MarginValues v{MarginNumber(m_top), MarginNumber(m_left), MarginNumber(m_width),
                 MarginNumber(m_height)};
  // Failures are shown before the state is looked at, so the user reads them whether or not the
  // dialog then closes.
  const MarginsSaveResult saved = SaveMargins(m_kind, v, m_multiUser, TellByMessageBox());
  for (const Outcome& failure : saved.told) ShowFailure(failure);
  switch (saved.state) {
    case MarginsSave::KeepOpen:
      // Skips accept(), so the typed text stays in the edits for another try.
      return;
    case MarginsSave::ReloadFailed:
      // The command is only posted; the break still leads to accept(), so this dialog ends
      // normally first.
      PostMainCommand(kExitCommand);
      break;
    case MarginsSave::Saved:
      break;
  }
  accept();
}

int RunMarginsDialog(QWidget* parent, MarginsKind kind, bool multiUser) {
  CRaender dialog(parent, multiUser);
  dialog.m_kind = kind;
  MarginValues v = CurrentMargins(kind);
  dialog.m_top = LongToText(v.top);
  dialog.m_left = LongToText(v.left);
  dialog.m_width = LongToText(v.width);
  dialog.m_height = LongToText(v.height);
  return dialog.exec();
}

}  // namespace kalvo
