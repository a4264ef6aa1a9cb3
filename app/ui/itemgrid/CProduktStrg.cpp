#include "app/ui/itemgrid/CProduktStrg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/ui/DialogUnits.h"
#include "core/ui/ScreenOrder.h"

namespace kalvo {
namespace {

struct PanelButton {
  int id;
  const char* caption;
  int code;
  int x, y, w, h;
};

const PanelButton kButtons[] = {
    {1383, "Weitere Funktionen...", 1, 4, 4, 90, 14},
    {1377, "Bearbeite Produkt", 2, 4, 20, 90, 14},
    {1376, "Speichere Produkt", 3, 4, 36, 90, 14},
    {1378, "Zeige letzte ProdNr.", 4, 4, 52, 90, 14},
    {1002, "Suche (F3)", 5, 98, 4, 80, 14},
    {1382, "→", 6, 150, 36, 20, 14},
    {1381, "←", 7, 106, 36, 20, 14},
    {1380, "↑", 8, 128, 22, 20, 14},
    {1379, "↓ (ALT-Cursor)", 9, 124, 50, 56, 14},
    {1003, "Zeige alle (STRG-F3)", 10, 98, 68, 80, 14},
    {1384, "Lösche akt. Zeile (ALT-Z)", 11, 4, 68, 90, 14},
    {1375, "Zurück (ESC)", 0, 98, 84, 80, 14},
};

}  // namespace

CProduktStrg::CProduktStrg(QWidget* owner, const ItemGridPart& grid)
    : QDialog(owner, Qt::Tool), m_grid(grid) {
  setObjectName("218");
  setWindowTitle("Erweiterte Produkteingabesteuerung");
  setFont(DialogFont());
  setFixedSize(DluSize(182, 104));
  for (const PanelButton& b : kButtons) {
    auto* button = PlaceControl<QPushButton>(this, b.id, b.x, b.y, b.w, b.h);
    button->setText(QString::fromUtf8(b.caption));
    button->setAutoDefault(false);
    int code = b.code;
    connect(button, &QPushButton::clicked, this, [this, code] { OnButton(code); });
  }
  keepOn_ = PlaceControl<QCheckBox>(this, 1397, 4, 86, 90, 12);
  keepOn_->setText("Erweiterte Eingabe");
  keepOn_->setChecked(true);
  connect(keepOn_, &QCheckBox::clicked, this, [this] {
    hide();
    emit switchedOff();
    keepOn_->setChecked(true);
  });
  FollowTheScreen(this);
}

void CProduktStrg::OnButton(int code) {
  if (code == 0) {
    hide();
    return;
  }
  action_ = code;
  if (code >= 6 && code <= 10 && m_grid.CurrentCell() != 0) cell_ = m_grid.CurrentCell();
  emit timerWanted(120);
}

void CProduktStrg::RunAction() { emit actionDue(action_); }

void CProduktStrg::ShowBesideEditor(QPoint at, bool visible) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  move(at);
  resize(268, 214);
  action_ = kNoAction;
  if (visible) show();
}

void CProduktStrg::OnEditEnded(bool cellOpen) {
  if ((action_ >= 1 && action_ <= 11) || cellOpen) return;
  emit timerWanted(120);
  action_ = kNoAction;
}

void CProduktStrg::OnIdleTick(bool gridIdle) {
  if (!gridIdle) {
    idleTicks_ = 0;
    return;
  }
  if (++idleTicks_ > 2) {
    idleTicks_ = 0;
    hide();
  }
}

void CProduktStrg::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace kalvo
