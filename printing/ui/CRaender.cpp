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
constexpr int kExitCommand = 57665;
}

CRaender::CRaender(QWidget* parent, bool multiUser) : QDialog(parent), multiUser_(multiUser) {
  setObjectName("198");
  setWindowTitle(QString::fromUtf8("Rändereinstellungen"));
  setFixedSize(DluSize(186, 126));
  format_ = PlaceControl<QGroupBox>(this, 1319, 7, 7, 172, 90);
  format_->setTitle("A4 Dokument-Format");
  auto* group = PlaceControl<QGroupBox>(this, 0, 14, 19, 158, 72);
  group->setTitle("Dokumentenformat (Angaben in 1/10 mm)");
  struct Row {
    int id;
    const char* label;
    QLineEdit** edit;
  };
  const Row rows[] = {{1320, "Abstand von Papieroberkante", &top_},
                      {1321, "Abstand von Links", &left_},
                      {1322, "Breite", &width_},
                      {1323, "Höhe", &height_}};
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
  for (QLabel* l : labels) labelLack = std::max(labelLack, l->sizeHint().width() - l->width());
  if (labelLack > 0) {
    for (QLabel* l : labels) l->resize(l->width() + labelLack, l->height());
    for (QLineEdit* e : {top_, left_, width_, height_}) e->move(e->x() + labelLack, e->y());
  }
  const int lack = std::max(labelLack, group->minimumSizeHint().width() - group->width());
  if (lack > 0) {
    group->resize(group->width() + lack, group->height());
    format_->resize(format_->width() + lack, format_->height());
    for (QPushButton* b : {ok, cancel}) b->move(b->x() + lack, b->y());
    setFixedSize(width() + lack, height());
  }
  connect(ok, &QPushButton::clicked, this, &CRaender::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  FollowTheScreen(this);
}

void CRaender::OnInitDialog() {
  if (m_kind == MarginsKind::A3Forms) format_->setTitle("A3 Dokument-Format");
  if (m_kind == MarginsKind::AddressLabels) format_->setTitle("Etikett-Format");
  DoDataExchange(false);
}

int CRaender::exec() {
  OnInitDialog();
  return QDialog::exec() == QDialog::Accepted ? 1 : 2;
}

void CRaender::DoDataExchange(bool fromControls) {
  const std::pair<QLineEdit*, std::string*> bound[] = {
      {top_, &m_strTop}, {left_, &m_strLeft}, {width_, &m_strWidth}, {height_, &m_strHeight}};
  for (auto [edit, text] : bound) {
    if (fromControls)
      *text = edit->text().toStdString();
    else
      edit->setText(QString::fromStdString(*text));
  }
}

void CRaender::OnOK() {
  DoDataExchange(true);
  MarginValues v{MarginNumber(m_strTop), MarginNumber(m_strLeft), MarginNumber(m_strWidth),
                 MarginNumber(m_strHeight)};
  const MarginsSaveResult saved = SaveMargins(m_kind, v, multiUser_, TellByMessageBox());
  for (const Outcome& failure : saved.told) ShowFailure(failure);
  switch (saved.state) {
    case MarginsSave::KeepOpen:
      return;
    case MarginsSave::ReloadFailed:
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
  dialog.m_strTop = LongToText(v.top);
  dialog.m_strLeft = LongToText(v.left);
  dialog.m_strWidth = LongToText(v.width);
  dialog.m_strHeight = LongToText(v.height);
  return dialog.exec();
}

}  // namespace kalvo
