/*
 * Builds the tool panel and turns a click into a delayed action. OnButton stores the button's code
 * and asks for a timer; when that has run, RunAction hands the stored code out through actionDue.
 * The start of an edit resets the code to kNoAction, while the end of one leaves a clicked
 * button's code alone, so the click survives the edit it ended.
 */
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

// Code 0 hides the panel at once. The others have to stay within 1 to 11, the range OnEditEnded
// takes for a pending button.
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
    // Otherwise Enter in the dialog could press a button.
    button->setAutoDefault(false);
    int code = b.code;
    connect(button, &QPushButton::clicked, this, [this, code] { OnButton(code); });
  }
  m_keepOn = PlaceControl<QCheckBox>(this, 1397, 4, 86, 90, 12);
  m_keepOn->setText("Erweiterte Eingabe");
  m_keepOn->setChecked(true);
  connect(m_keepOn, &QCheckBox::clicked, this, [this] {
    hide();
    emit switchedOff();
    // The click cleared the box; it is set again for the next showing, and setChecked does not
    // emit clicked.
    m_keepOn->setChecked(true);
  });
  FollowTheScreen(this);
}

void CProduktStrg::OnButton(int code) {
  if (code == 0) {
    hide();
    return;
  }
  m_action = code;
  // Noted now, since the edit may be over when the timer fires; with no cell open the earlier one
  // stays.
  if (code >= 6 && code <= 10 && m_grid.CurrentCell() != 0) m_cell = m_grid.CurrentCell();
  emit timerWanted(120);
}

void CProduktStrg::RunAction() { emit actionDue(m_action); }

void CProduktStrg::ShowBesideEditor(QPoint at, bool visible) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  move(at);
  resize(268, 214);
  m_action = kNoAction;
  if (visible) show();
}

void CProduktStrg::OnEditEnded(bool cellOpen) {
  if ((m_action >= 1 && m_action <= 11) || cellOpen) return;
  emit timerWanted(120);
  m_action = kNoAction;
}

void CProduktStrg::OnIdleTick(bool gridIdle) {
  if (!gridIdle) {
    m_idleTicks = 0;
    return;
  }
  if (++m_idleTicks > 2) {
    m_idleTicks = 0;
    hide();
  }
}

void CProduktStrg::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace kalvo
