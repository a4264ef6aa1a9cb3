/*
 * Builds the main dialog's widgets from one table whose rows give a control's id, kind, caption
 * and rectangle in dialog units. The item grid's column widths decide how far the left part of the
 * window must widen; from them comes one stretch, a factor for the left side and a shift for the
 * right, which is applied to each rectangle in turn. The widgets belong to the dialog and carry
 * their id in decimal as object name, which is how they are found again. The size returned at the
 * end includes the same shift, so the window fits what was placed in it.
 */
#include "app/ui/MainDialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "app/editor/DocumentTypeLayout.h"
#include "app/ui/CColorStaticST.h"
#include "core/ui/Colors.h"
#include "core/ui/DialogUnits.h"

namespace kalvo {
namespace {

using K = ControlKind;

// A small picture for a bitmap button: a coloured tile with a glyph.
QIcon GlyphIcon(const char* text, unsigned colour, QSize size) {
  // The pixmap starts transparent, so the corners outside the rounded tile show the button behind
  // it.
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Colour 0 counts as "none given" and becomes a middle grey, so a pure black tile cannot be
  // asked for.
  QColor c = FromColorRef(colour ? colour : 0x808080);
  p.setBrush(c);
  p.setPen(c.darker(150));
  // The tile is inset by one pixel on each side so that its darker outline is not cut off at the
  // pixmap's edge.
  p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 3, 3);
  p.setPen(Qt::white);
  QFont f("Arial");
  f.setBold(true);
  // The glyph takes five ninths of the height but at least 8 pixels: a height of 30 gives 16,
  // while 12 would give 6 and is raised to 8.
  f.setPixelSize(std::max(8, size.height() * 5 / 9));
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(text));
  return QIcon(pm);
}

}  // namespace

// The table is built on the first call and then shared, so the reference stays valid. After the
// caption a row holds x, y, width and height, then the hidden flag, the glyph and its colour. Row
// order matters: widgets are created in it, which sets the default tab order and puts later ones
// above earlier ones where they overlap. Ids must stay unique, because a lookup by object name
// returns a single match.
const std::vector<ControlSpec>& MainDialogControls() {
  static const std::vector<ControlSpec> controls = {
      // Document types.
      {1243, K::Group, "Wähle Dokumenttype", 3, 0, 300, 30},
      {1223, K::TypeBitmap, "", 7, 9, 20, 18, false, "R", 0x2060C0},
      {1240, K::TypeBitmap, "", 29, 9, 20, 18, false, "P", 0x4080C0},
      {1224, K::TypeBitmap, "", 51, 9, 20, 18, false, "A", 0x20A040},
      {1244, K::TypeBitmap, "", 73, 9, 20, 18, false, "AB", 0x40A060},
      {1225, K::TypeBitmap, "", 95, 9, 20, 18, false, "L", 0xA06020},
      {1226, K::TypeBitmap, "", 117, 9, 20, 18, false, "K", 0x808020},
      {1237, K::TypeBitmap, "", 139, 9, 20, 18, false, "Q", 0x208080},
      {1227, K::TypeBitmap, "", 161, 9, 20, 18, false, "B", 0x606060},
      {1228, K::TypeBitmap, "", 183, 9, 20, 18, false, "@", 0xC08020},
      {1229, K::TypeBitmap, "", 205, 9, 20, 18, false, "S", 0xC04080},
      {1230, K::TypeBitmap, "", 227, 9, 20, 18, false, "M1", 0x2020C0},
      {1231, K::TypeBitmap, "", 249, 9, 20, 18, false, "M2", 0x1010A0},
      {1241, K::TypeBitmap, "", 271, 9, 20, 18, false, "M", 0x000080},
      // Tips switch and document title.
      {1308, K::Group, "", 306, 0, 40, 30},
      {1309, K::Check, "", 310, 13, 10, 10},
      {1400, K::Label, "Tipps", 321, 14, 24, 10},
      {1027, K::CenteredColorStatic, "", 350, 4, 293, 22},
      // Recipient block.
      {1236, K::Group, "Empfänger", 3, 31, 300, 99},
      {1235, K::Label, "Name", 8, 43, 30, 10},
      // Letter order: the name line (the company), its second line, then the person it is for.
      {1014, K::Edit, "", 40, 69, 215, 12},
      {1015, K::Edit, "", 40, 41, 215, 12},
      {1238, K::Label, "z. Hd.", 8, 71, 30, 10},
      {1016, K::Edit, "", 40, 55, 215, 12},
      {1232, K::Label, "Straße", 8, 85, 30, 10},
      {1017, K::Edit, "", 40, 83, 215, 12},
      {1233, K::Label, "PLZ", 8, 99, 30, 10},
      {1018, K::Edit, "", 40, 97, 40, 12},
      {1239, K::Label, "ORT", 84, 99, 20, 10},
      {1019, K::Edit, "", 106, 97, 149, 12},
      {1234, K::Label, "Land", 8, 113, 30, 10},
      {1020, K::Combo, "", 40, 111, 215, 12},
      {40113, K::BitmapButton, "", 259, 41, 18, 12, false, "D", 0x805020},
      {1245, K::BitmapButton, "", 259, 55, 18, 12, false, "E", 0x805020},
      {1247, K::BitmapButton, "", 259, 69, 18, 12, false, "+", 0x208020},
      {1387, K::BitmapButton, "", 259, 83, 18, 12, false, "M", 0x805020},
      {1389, K::BitmapButton, "", 259, 97, 18, 12, false, "C", 0x805020},
      {1077, K::BitmapButton, "", 281, 41, 18, 12, false, "X", 0x2020C0},
      {1078, K::BitmapButton, "", 281, 55, 18, 12, false, "XX", 0x2020C0},
      // Address search.
      {1242, K::Label, "Empf. Suche:", 306, 33, 44, 10},
      {1001, K::Edit, "", 352, 31, 100, 12},
      {1002, K::Button, "Suche!(F6)", 454, 30, 50, 14},
      {40146, K::Button, "Zeige ges. Adressliste (STRG-F6)", 506, 30, 137, 14},
      {1003, K::Button, "Feld ... (F11)", 352, 46, 100, 14},
      {40081, K::Button, "Zeige ges. Produktliste (STRG-F3)", 506, 46, 137, 14},
      {1000, K::ListView, "", 306, 62, 337, 150},
      {1009, K::ColorStatic, "", 306, 212, 337, 60, true},
      // Save, output and date.
      {1, K::Button, "Speichere neues Dokument (F2)", 3, 133, 110, 14},
      {3, K::Button, "Speichere Veränderung (F4)", 115, 133, 100, 14},
      {1324, K::Label, "Datum", 218, 135, 24, 10},
      {1012, K::Edit, "", 243, 134, 60, 12},
      {1053, K::Button, "Drucken (F7)", 3, 149, 60, 14},
      {1307, K::Button, "Vorschau", 65, 149, 50, 14},
      {1310, K::Button, "PDF", 117, 149, 40, 14},
      {1312, K::Button, "Konditionen", 159, 149, 60, 14},
      {1338, K::Label, "", 3, 165, 300, 10},
      // Item grid and its buttons.
      {1005, K::ItemGrid, "", 3, 177, 278, 96},
      {1246, K::BitmapButton, "", 284, 177, 19, 14, false, "E", 0x208080},
      {1248, K::BitmapButton, "", 284, 193, 19, 14, false, "+", 0x208020},
      {40080, K::BitmapButton, "", 284, 209, 19, 14, false, "?", 0x208080},
      {1350, K::RichEdit, "", 3, 177, 60, 12, true},
      {1011, K::ColorStatic, "", 8, 200, 268, 60, true},
      // Totals row.
      {1110, K::Group, "Zwischens.", 3, 275, 48, 24},
      {1046, K::ReadOnlyEdit, "", 6, 284, 42, 12},
      {1111, K::Group, "Rabatt", 53, 275, 48, 24},
      {1050, K::ReadOnlyEdit, "", 56, 284, 42, 12},
      {1112, K::Group, "Zwischens.", 103, 275, 48, 24},
      {1048, K::ReadOnlyEdit, "", 106, 284, 42, 12},
      {1113, K::Group, "MWSt", 153, 275, 48, 24},
      {1047, K::ReadOnlyEdit, "", 156, 284, 42, 12},
      {1114, K::Group, "Skonto", 203, 275, 48, 24},
      {1049, K::ReadOnlyEdit, "", 206, 284, 42, 12},
      // No mnemonic: Alt+E is the e-mail type's accelerator, which wins over a label's letter.
      {1056, K::Group, "Endbetrag", 253, 275, 50, 24},
      {1051, K::ReadOnlyEdit, "", 256, 284, 44, 12},
      // Message panel (laid over the grid when shown).
      {1120, K::Group, "Nachricht", 3, 196, 300, 103, true},
      {1349, K::RichEdit, "", 6, 205, 294, 90, true},
      {1090, K::Group, "Handy Nr.", 3, 175, 300, 21, true},
      {1063, K::Edit, "", 6, 181, 294, 12, true},
      {1121, K::Group, "E-Mail Adresse", 3, 173, 140, 23, true},
      {1065, K::Edit, "", 6, 181, 134, 12, true},
      {1089, K::Group, "Betreff", 146, 173, 157, 23, true},
      {1068, K::Edit, "", 149, 181, 151, 12, true},
      // Status line.
      {1075, K::Group, "", 306, 275, 337, 24},
      {1311, K::Label, "Status:", 310, 285, 26, 10},
      {1004, K::ColorStatic, "", 338, 284, 302, 12},
      // Document overview.
      {1022, K::ListView, "", 3, 302, 640, 62},
      {1013, K::ColorStatic, "", 8, 312, 630, 40, true},
      {1029, K::ColorStatic, "", 0, 0, 10, 10, true},
      // Accelerator targets and remnants, never shown.
      {1105, K::Button, "L", 0, 0, 10, 10, true},
      {1055, K::Button, "(F5)", 0, 0, 10, 10, true},
      {1054, K::Button, "(F3)", 0, 0, 10, 10, true},
      {2, K::Button, "Abbrechen", 0, 0, 10, 10, true},
      {1006, K::Button, "Zeige Rechnungen", 0, 0, 10, 10, true},
      {1115, K::Group, "DokNr", 0, 0, 10, 10, true},
      {1007, K::Edit, "", 0, 0, 10, 10, true},
      {1008, K::Edit, "", 0, 0, 10, 10, true},
      {1076, K::Group, "Produktübernahme", 0, 0, 10, 10, true},
      {1367, K::Check, "Anfügen des angeklickten", 0, 0, 10, 10, true},
  };
  return controls;
}

// Compares the room the columns need with the grid's designed width and returns the default
// stretch when they fit. Otherwise, with a grid width of 500, a need of 625 and a split at 541,
// the factor is 1.25 and the shift 541 * 0.25 = 135.25, rounded up to 136.
EditorColumnStretch StretchForGridColumns(int columnsWidth, int chrome) {
  EditorColumnStretch s;
  const int gridWidth = DluSize(278, 1).width();  // the grid's template width
  const int needed = columnsWidth + chrome;
  if (needed <= gridWidth) return s;
  s.factor = double(needed) / gridWidth;
  // Rounding up keeps the two sides apart: a left control that ends at the split is rounded to the
  // nearest pixel after scaling and so cannot reach past the shifted start of the right side.
  s.shift = int(s.splitPx * (s.factor - 1.0) + 0.999);
  return s;
}

// Only horizontal values change. A control right of the split moves, one that crosses it grows,
// and one left of it is scaled from the dialog's left edge. With a shift of 136, a right control
// at 560 goes to 696, and a crossing one 1000 wide becomes 1136 wide.
QRect ControlRect(const ControlSpec& c, const EditorColumnStretch& stretch) {
  QRect r = DluRect(c.x, c.y, c.w, c.h);
  if (r.left() >= stretch.splitPx) return r.translated(stretch.shift, 0);
  // QRect::right() is the last pixel inside the rectangle, so a control ending just before the
  // split does not count as crossing it.
  if (r.right() >= stretch.splitPx) return QRect(r.left(), r.top(), r.width() + stretch.shift, r.height());
  // Pictures and check boxes keep their size; everything else widens with the column.
  const bool fixed = c.kind == K::BitmapButton || c.kind == K::TypeBitmap || c.kind == K::Check;
  const int left = int(r.left() * stretch.factor + 0.5);
  // The width is the distance between two rounded edges, so neighbours still meet. At factor 1.25
  // a control from 11 with width 22 runs from 14 to 41, where a neighbour starting at 33 also
  // lands; scaling the width alone would give 28 and overlap it by a pixel. Fixed kinds take only
  // the scaled left edge.
  const int width = fixed ? r.width() : int((r.right() + 1) * stretch.factor + 0.5) - left;
  return QRect(left, r.top(), width, r.height());
}

// Meant to run once per dialog, since a second run would add another set of widgets under the same
// names. The caller gets the client size the placed controls need.
QSize CreateMainDialogControls(QWidget* dialog) {
  int columns = 0;
  for (const GridColumn& c : ItemGridColumns()) columns += c.width;
  const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int frame = 2 * dialog->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  // Besides the columns, the grid needs room for a vertical scroll bar, its frame on both sides
  // and two spare pixels; otherwise the last column would be partly covered once the rows
  // overflow.
  const EditorColumnStretch stretch = StretchForGridColumns(columns, scrollBar + frame + 2);
  for (const ControlSpec& c : MainDialogControls()) {
    // A kind added to the enum needs its own case below, because the pointer is used after the
    // switch without a check.
    QWidget* w = nullptr;
    QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
      case K::Group: w = new QGroupBox(caption, dialog); break;
      case K::Label: w = new QLabel(caption, dialog); break;
      case K::Edit: w = new QLineEdit(dialog); break;
      case K::ReadOnlyEdit: {
        auto* e = new QLineEdit(dialog);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        w = e;
        break;
      }
      case K::Combo: {
        auto* cb = new QComboBox(dialog);
        // Editable, so a text that is not in the list can be typed as well.
        cb->setEditable(true);
        w = cb;
        break;
      }
      case K::Button: w = new QPushButton(caption, dialog); break;
      case K::BitmapButton:
      case K::TypeBitmap: {
        auto* b = new QToolButton(dialog);
        QSize px = DluSize(c.w, c.h);
        b->setIconSize(px - QSize(2, 2));
        // A row without a glyph gets a plain tile. The picture is two pixels smaller than the
        // button both ways, which leaves room for the button's border.
        b->setIcon(GlyphIcon(c.bitmapText ? c.bitmapText : "", c.bitmapColour, px - QSize(2, 2)));
        // The document type buttons look flat until the mouse is over them; the other picture
        // buttons keep their frame.
        b->setAutoRaise(c.kind == K::TypeBitmap);
        w = b;
        break;
      }
      case K::Check: w = new QCheckBox(caption, dialog); break;
      case K::ColorStatic: {
        auto* s = new CColorStaticST(dialog);
        s->setWordWrap(true);
        s->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        w = s;
        break;
      }
      case K::CenteredColorStatic: {
        auto* s = new CColorStaticST(dialog);
        s->setAlignment(Qt::AlignCenter);
        w = s;
        break;
      }
      case K::RichEdit: w = new QTextEdit(dialog); break;
      case K::ItemGrid: {
        auto* t = new QTableWidget(dialog);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        // Qt's own cell editor stays off because the cells are edited in a separate control laid
        // over the grid.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w = t;
        break;
      }
      case K::ListView: {
        auto* t = new QTreeWidget(dialog);
        t->setRootIsDecorated(false);
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        t->setAllColumnsShowFocus(true);
        // Lets the view measure one row for all, which keeps long lists fast; rows of differing
        // height would be drawn wrongly.
        t->setUniformRowHeights(true);
        t->setHeaderLabels({QString()});  // one empty column until a list fills it
        w = t;
        break;
      }
    }
    // The lookup in the second loop depends on exactly this decimal form of the id.
    w->setObjectName(QString::number(c.id));
    QRect r = ControlRect(c, stretch);
    // Some styles need more height for a combo box than the table gives; the box then grows
    // downwards and its top stays in line with its label.
    if (c.kind == K::Combo) r.setHeight(std::max(r.height(), w->sizeHint().height()));
    w->setGeometry(r);
    // An explicit hide() is needed, since a child would otherwise appear together with the dialog.
    // Hidden controls have their place already, so showing one later needs no layout.
    if (c.hidden) w->hide();
  }
  // Groups were created first in their area; keep their contents clickable above them.
  for (const ControlSpec& c : MainDialogControls()) {
    if (c.kind == K::Group) {
      // Each call puts a group beneath all its siblings, so among themselves the groups end in
      // reverse table order, the last one lowest.
      if (auto* w = dialog->findChild<QWidget*>(QString::number(c.id))) w->lower();
    }
  }
  QSize designed = DluSize(kMainDialogWidthDlu, kMainDialogHeightDlu);
  // Controls right of the split moved by the shift, so the window widens by just that amount: a
  // designed width of 1000 with a shift of 136 gives 1136. The height stays as designed.
  return {designed.width() + stretch.shift, designed.height()};
}

}  // namespace kalvo
