/*
 * Builds the child widgets of the main dialog from one table of kinds, captions and positions.
 * CreateMainDialogControls first works out how far the left column must widen for the item grid's
 * columns, then makes each widget, names it by its id and places it through ControlRect. Only
 * after that can the labels be tied to their fields and the screen reader texts be set, because
 * both find the widgets by those names. The returned size includes the widening, so the caller can
 * give the dialog room for it.
 */
#include "app/ui/frame/MainDialogControls.h"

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
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/frame/CMFECToolTip.h"
#include "app/ui/frame/MainToolTips.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/ui/Colors.h"
#include "core/ui/DialogUnits.h"

namespace kalvo {
namespace {

using K = ControlKind;

// A small picture for a bitmap button: a coloured tile with a glyph.
QIcon GlyphIcon(const char* text, unsigned colour, QSize size) {
  // A new pixmap holds undefined pixels, so it is cleared first; the corners outside the rounded
  // tile stay transparent.
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Colour 0 stands for "none given" and becomes grey, so a black tile cannot be asked for with 0.
  QColor c = FromColorRef(colour ? colour : 0x808080);
  p.setBrush(c);
  p.setPen(c.darker(150));
  // The one-pixel margin keeps the darker outline inside the picture.
  p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 3, 3);
  p.setPen(Qt::white);
  QFont f("Arial");
  f.setBold(true);
  // The glyph takes five ninths of the height, but at least 8 pixels: a height of 27 gives 15,
  // while 14 would give 7 and is raised to 8.
  f.setPixelSize(std::max(8, size.height() * 5 / 9));
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(text));
  return QIcon(pm);
}

}  // namespace

// The table is built on the first call and shared afterwards. Positions and sizes are in dialog
// units and go through ControlRect before use. After them come, where needed, the hidden flag, the
// glyph and the tile colour. The order of rows matters: widgets are created in it, which sets the
// default Tab order and which sibling lies on top where they overlap. Each id may appear once,
// since a lookup by object name returns a single widget.
const std::vector<ControlSpec>& MainDialogControls() {
  static const std::vector<ControlSpec> controls = {
      // Document types.
      {idc::TypeGroup, K::Group, "Wähle Dokumenttype", 3, 0, 300, 30},
      {idc::InvoiceBitmap, K::TypeBitmap, "", 7, 9, 20, 18, false, "R", 0x2060C0},
      {idc::ProformaBitmap, K::TypeBitmap, "", 29, 9, 20, 18, false, "P", 0x4080C0},
      {idc::OfferBitmap, K::TypeBitmap, "", 51, 9, 20, 18, false, "A", 0x20A040},
      {idc::OrderConfirmationBitmap, K::TypeBitmap, "", 73, 9, 20, 18, false, "AB", 0x40A060},
      {idc::DeliveryNoteBitmap, K::TypeBitmap, "", 95, 9, 20, 18, false, "L", 0xA06020},
      {idc::EstimateBitmap, K::TypeBitmap, "", 117, 9, 20, 18, false, "K", 0x808020},
      {idc::ReceiptBitmap, K::TypeBitmap, "", 139, 9, 20, 18, false, "Q", 0x208080},
      {idc::LetterBitmap, K::TypeBitmap, "", 161, 9, 20, 18, false, "B", 0x606060},
      {idc::EmailBitmap, K::TypeBitmap, "", 183, 9, 20, 18, false, "@", 0xC08020},
      {idc::SmsBitmap, K::TypeBitmap, "", 205, 9, 20, 18, false, "S", 0xC04080},
      {idc::Dunning1Bitmap, K::TypeBitmap, "", 227, 9, 20, 18, false, "M1", 0x2020C0},
      {idc::Dunning2Bitmap, K::TypeBitmap, "", 249, 9, 20, 18, false, "M2", 0x1010A0},
      {idc::DunningManualBitmap, K::TypeBitmap, "", 271, 9, 20, 18, false, "M", 0x000080},
      // Tips switch and document title.
      {idc::TipsGroup, K::Group, "", 306, 0, 40, 30},
      {idc::TipsCheck, K::Check, "", 310, 13, 10, 10},
      {idc::TipsLabel, K::Label, "Tipps", 321, 14, 24, 10},
      {idc::DocumentTitle, K::CenteredColorStatic, "", 350, 4, 293, 22},
      // Recipient block.
      {idc::RecipientGroup, K::Group, "Empfänger", 3, 31, 300, 99},
      {idc::NameLabel, K::Label, "Name", 8, 43, 30, 10},
      // Letter order: the name line (the company), its second line, then the person it is for.
      // Made top to bottom, so that Tab follows the screen.
      {idc::Recipient2, K::Edit, "", 40, 41, 215, 12},
      {idc::Recipient3, K::Edit, "", 40, 55, 215, 12},
      {idc::ContactLabel, K::Label, "z. Hd.", 8, 71, 30, 10},
      {idc::Recipient1, K::Edit, "", 40, 69, 215, 12},
      {idc::StreetLabel, K::Label, "Straße", 8, 85, 30, 10},
      {idc::Street, K::Edit, "", 40, 83, 215, 12},
      {idc::PostcodeLabel, K::Label, "PLZ", 8, 99, 30, 10},
      {idc::Postcode, K::Edit, "", 40, 97, 40, 12},
      {idc::TownLabel, K::Label, "ORT", 84, 99, 20, 10},
      {idc::Town, K::Edit, "", 106, 97, 149, 12},
      {idc::CountryLabel, K::Label, "Land", 8, 113, 30, 10},
      {idc::CountryCombo, K::Combo, "", 40, 111, 215, 12},
      {idc::SearchAddressBlockButton, K::BitmapButton, "", 259, 41, 18, 12, false, "D", 0x805020},
      {idc::EditAddressButton, K::BitmapButton, "", 259, 55, 18, 12, false, "E", 0x805020},
      {idc::SaveAddressButton, K::BitmapButton, "", 259, 69, 18, 12, false, "+", 0x208020},
      {idc::SampleAddressesButton, K::BitmapButton, "", 259, 83, 18, 12, false, "M", 0x805020},
      {idc::ShowAllBitmap, K::BitmapButton, "", 259, 97, 18, 12, false, "C", 0x805020},
      {idc::ResetRecipientButton, K::BitmapButton, "", 281, 41, 18, 12, false, "X", 0x2020C0},
      {idc::ClearGridButton, K::BitmapButton, "", 281, 55, 18, 12, false, "XX", 0x2020C0},
      // Address search.
      {idc::SearchLabel, K::Label, "Empf. Suche:", 306, 33, 44, 10},
      {idc::Search, K::Edit, "", 352, 31, 100, 12},
      {idc::SearchButton, K::Button, "Suche!(F6)", 454, 30, 50, 14},
      {idc::ShowAllAddressesButton, K::Button, "Zeige ges. Adressliste (STRG-F6)", 506, 30, 137, 14},
      {idc::SearchFieldButton, K::Button, "Feld ... (F11)", 352, 46, 100, 14},
      {idc::WholeProductListButton, K::Button, "Zeige ges. Produktliste (STRG-F3)", 506, 46, 137, 14},
      {idc::SelectionList, K::ListView, "", 306, 62, 337, 150},
      {idc::TipsText, K::ColorStatic, "", 306, 212, 337, 60, true},
      // Save, output and date.
      {idc::SaveNewButton, K::Button, "Speichere neues Dokument (F2)", 3, 133, 110, 14},
      {idc::SaveChangesButton, K::Button, "Speichere Veränderung (F4)", 115, 133, 100, 14},
      {idc::DateLabel, K::Label, "Datum", 218, 135, 24, 10},
      {idc::Date, K::Edit, "", 243, 134, 60, 12},
      {idc::PrintButton, K::Button, "Drucken (F7)", 3, 149, 60, 14},
      {idc::PreviewButton, K::Button, "Vorschau", 65, 149, 50, 14},
      {idc::PdfButton, K::Button, "PDF", 117, 149, 40, 14},
      {idc::ConditionsButton, K::Button, "Konditionen", 159, 149, 60, 14},
      {idc::ConditionsLine, K::Label, "", 3, 165, 300, 10},
      // Item grid and its buttons.
      {idc::ItemGrid, K::ItemGrid, "", 3, 177, 278, 96},
      {idc::EditProductButton, K::BitmapButton, "", 284, 177, 19, 14, false, "E", 0x208080},
      {idc::SaveProductButton, K::BitmapButton, "", 284, 193, 19, 14, false, "+", 0x208020},
      {idc::SearchProductButton, K::BitmapButton, "", 284, 209, 19, 14, false, "?", 0x208080},
      {idc::CellEditor, K::RichEdit, "", 3, 177, 60, 12, true},
      {idc::GridHint, K::ColorStatic, "", 8, 200, 268, 60, true},
      // Totals row.
      {idc::Subtotal1Group, K::Group, "Zwischens.", 3, 275, 48, 24},
      {idc::Subtotal1, K::ReadOnlyEdit, "", 6, 284, 42, 12},
      {idc::DiscountGroup, K::Group, "Rabatt", 53, 275, 48, 24},
      {idc::DiscountAmount, K::ReadOnlyEdit, "", 56, 284, 42, 12},
      {idc::Subtotal2Group, K::Group, "Zwischens.", 103, 275, 48, 24},
      {idc::Subtotal2, K::ReadOnlyEdit, "", 106, 284, 42, 12},
      {idc::VatGroup, K::Group, "MWSt", 153, 275, 48, 24},
      {idc::VatAmount, K::ReadOnlyEdit, "", 156, 284, 42, 12},
      {idc::SkontoGroup, K::Group, "Skonto", 203, 275, 48, 24},
      {idc::SkontoAmount, K::ReadOnlyEdit, "", 206, 284, 42, 12},
      // No mnemonic: Alt+E is the e-mail type's accelerator, which wins over a label's letter.
      {idc::FinalAmountGroup, K::Group, "Endbetrag", 253, 275, 50, 24},
      {idc::FinalAmount, K::ReadOnlyEdit, "", 256, 284, 44, 12},
      // Message panel (laid over the grid when shown).
      {idc::MessageGroup, K::Group, "Nachricht", 3, 196, 300, 103, true},
      {idc::MessageEditor, K::RichEdit, "", 6, 205, 294, 90, true},
      {idc::MobileGroup, K::Group, "Handy Nr.", 3, 175, 300, 21, true},
      {idc::Mobile, K::Edit, "", 6, 181, 294, 12, true},
      {idc::EmailGroup, K::Group, "E-Mail Adresse", 3, 173, 140, 23, true},
      {idc::Email, K::Edit, "", 6, 181, 134, 12, true},
      {idc::SubjectGroup, K::Group, "Betreff", 146, 173, 157, 23, true},
      {idc::Subject, K::Edit, "", 149, 181, 151, 12, true},
      // Status line.
      {idc::StatusGroup, K::Group, "", 306, 275, 337, 24},
      {idc::StatusLabel, K::Label, "Status:", 310, 285, 26, 10},
      {idc::StatusLine, K::ColorStatic, "", 338, 284, 302, 12},
      // Document overview.
      {idc::OverviewList, K::OverviewList, "", 3, 302, 640, 62},
      {idc::OverviewHint, K::ColorStatic, "", 8, 312, 630, 40, true},
      {idc::SpareStatic, K::ColorStatic, "", 0, 0, 10, 10, true},
      // Accelerator targets and remnants, never shown.
      {idc::ResetProductLineButton, K::Button, "L", 0, 0, 10, 10, true},
      {idc::AddProductLineButton, K::Button, "(F5)", 0, 0, 10, 10, true},
      {idc::SearchProductsButton, K::Button, "(F3)", 0, 0, 10, 10, true},
      {idc::CancelButton, K::Button, "Abbrechen", 0, 0, 10, 10, true},
      {idc::ShowInvoicesButton, K::Button, "Zeige Rechnungen", 0, 0, 10, 10, true},
      {idc::DocumentNumberGroup, K::Group, "DokNr", 0, 0, 10, 10, true},
      {idc::DocumentNumber, K::Edit, "", 0, 0, 10, 10, true},
      {idc::CustomerNumber, K::Edit, "", 0, 0, 10, 10, true},
      {idc::ProductTakeoverGroup, K::Group, "Produktübernahme", 0, 0, 10, 10, true},
      {idc::AppendClickedCheck, K::Check, "Anfügen des angeklickten", 0, 0, 10, 10, true},
  };
  return controls;
}

// Each label and the field it names: the label is the field's buddy, which also gives the field
// its name for a screen reader.
namespace {

// Both members are control ids from the table above; the label must be of a kind made as a QLabel,
// or the tie is skipped.
struct LabelledField {
  int label, field;
};
// The pairs follow the screen, not the numbers in the names: the "Name" label belongs to
// Recipient2, the first line of the block, and "z. Hd." to Recipient1. TipsCheck is made without a
// caption of its own, so its label is what names it.
constexpr LabelledField kLabelledFields[] = {
    {idc::NameLabel, idc::Recipient2},       {idc::ContactLabel, idc::Recipient1},
    {idc::StreetLabel, idc::Street},         {idc::PostcodeLabel, idc::Postcode},
    {idc::TownLabel, idc::Town},             {idc::CountryLabel, idc::CountryCombo},
    {idc::SearchLabel, idc::Search},         {idc::DateLabel, idc::Date},
    {idc::TipsLabel, idc::TipsCheck},
};

// What a screen reader calls the controls that no label names: the pictures by what a click
// does, the fields and lists by what they hold. Their tip is the description beside it.
struct ControlName {
  int id;
  // Text in UTF-8, as NameControls decodes it; umlauts would be garbled in another encoding.
  const char* name;
};
// A picture button has only a drawn glyph and no text, so without an entry here a screen reader
// would have nothing to call it by. Recipient3 is listed because the "Name" label can be buddy to
// only one field, and that is Recipient2.
constexpr ControlName kControlNames[] = {
    {idc::InvoiceBitmap, "Rechnung"},
    {idc::ProformaBitmap, "Proforma-Rechnung"},
    {idc::OfferBitmap, "Angebot"},
    {idc::OrderConfirmationBitmap, "Auftragsbestätigung"},
    {idc::DeliveryNoteBitmap, "Lieferschein"},
    {idc::EstimateBitmap, "Kostenvoranschlag"},
    {idc::ReceiptBitmap, "Quittung"},
    {idc::LetterBitmap, "Brief"},
    {idc::EmailBitmap, "E-Mail"},
    {idc::SmsBitmap, "SMS"},
    {idc::Dunning1Bitmap, "1. Mahnung"},
    {idc::Dunning2Bitmap, "2. Mahnung"},
    {idc::DunningManualBitmap, "Mahnung"},
    {idc::SearchAddressBlockButton, "Dokumente des Kunden suchen"},
    {idc::EditAddressButton, "Adresse bearbeiten"},
    {idc::SaveAddressButton, "Adresse speichern"},
    {idc::SampleAddressesButton, "Musteradressen"},
    {idc::ShowAllBitmap, "Adresse kopieren"},
    {idc::ResetRecipientButton, "Empfänger leeren"},
    {idc::ClearGridButton, "Produktzeilen leeren"},
    {idc::EditProductButton, "Produkt bearbeiten"},
    {idc::SaveProductButton, "Produkt speichern"},
    {idc::SearchProductButton, "Produkt suchen"},
    {idc::Recipient3, "Name, 2. Zeile"},
    {idc::Subtotal1, "Zwischensumme"},
    {idc::DiscountAmount, "Rabatt"},
    {idc::Subtotal2, "2. Zwischensumme"},
    {idc::VatAmount, "MWSt"},
    {idc::SkontoAmount, "Skonto"},
    {idc::FinalAmount, "Endbetrag"},
    {idc::SelectionList, "Auswahlliste"},
    {idc::ItemGrid, "Produktzeilen"},
    {idc::OverviewList, "Dokumentenübersicht"},
};

// Works in two passes: names for the controls listed above, then descriptions for every control of
// the dialog table that has a tip. A control may thus get a description while its name comes from
// its label or its own caption.
void NameControls(QWidget* dialog) {
  for (const ControlName& n : kControlNames)
    if (auto* w = dialog->findChild<QWidget*>(QString::number(n.id)))
      w->setAccessibleName(QString::fromUtf8(n.name));
  for (const ControlSpec& c : MainDialogControls()) {
    const std::string tip = MainTipText(c.id);
    // No tip text means no description is set, and the widget keeps its default.
    if (tip.empty()) continue;
    if (auto* w = dialog->findChild<QWidget*>(QString::number(c.id)))
      w->setAccessibleDescription(QString::fromStdString(tip));
  }
}

// Needs the object names that CreateMainDialogControls sets. A pair with either widget missing is
// passed over, so a row can leave the dialog table without breaking the others.
void TieLabelsToFields(QWidget* dialog) {
  for (const LabelledField& l : kLabelledFields) {
    auto* label = dialog->findChild<QLabel*>(QString::number(l.label));
    auto* field = dialog->findChild<QWidget*>(QString::number(l.field));
    if (label && field) label->setBuddy(field);
  }
}

}  // namespace

// Tells how much the left column must grow so that the grid shows its columns without scrolling
// sideways. columnsWidth is the sum of the column widths, chrome what the grid needs besides them,
// both in pixels. The result feeds ControlRect for each control, so that the grid and its
// neighbours grow by the same factor.
EditorColumnStretch StretchForGridColumns(int columnsWidth, int chrome) {
  EditorColumnStretch s;
  // Must match the width of the ItemGrid row in the table; if only one of them changes, the factor
  // is worked out from the wrong base.
  const int gridWidth = DluSize(278, 1).width();  // the grid's template width
  const int needed = columnsWidth + chrome;
  // Columns that fit leave the stretch at its defaults: the layout is only ever widened here,
  // never narrowed.
  if (needed <= gridWidth) return s;
  s.factor = double(needed) / gridWidth;
  // Adding 0.999 before the cut rounds up, so the right part does not move too little. With a grid
  // of 500 pixels and 550 needed the factor is 1.1; a split at 601 would give 60.1, which becomes
  // a shift of 61.
  s.shift = int(s.splitPx * (s.factor - 1.0) + 0.999);
  return s;
}

// Turns a table row into pixels and applies the stretch, with three cases by where the control
// lies relative to splitPx: wholly right of it, across it, or wholly left of it. Heights and
// vertical positions are not touched.
QRect ControlRect(const ControlSpec& c, const EditorColumnStretch& stretch) {
  QRect r = DluRect(c.x, c.y, c.w, c.h);
  // Controls right of the split keep their width and move over. This test has to come first,
  // because such a control would also pass the next one and be widened instead.
  if (r.left() >= stretch.splitPx) return r.translated(stretch.shift, 0);
  // A control that reaches across the split, as a full-width list does, keeps its left edge and
  // takes up the whole shift, so its right edge moves as far as the controls beside it.
  if (r.right() >= stretch.splitPx) return QRect(r.left(), r.top(), r.width() + stretch.shift, r.height());
  // Pictures and check boxes keep their size; everything else widens with the column.
  const bool fixed = c.kind == K::BitmapButton || c.kind == K::TypeBitmap || c.kind == K::Check;
  // Both edges are scaled and rounded on their own and the width is their difference, so controls
  // that touch in the template still touch afterwards. QRect's right() is the last pixel inside,
  // hence the + 1. At factor 1.1, a control at 10 with width 40 gets left 11 and right edge 55, so
  // width 44; a fixed one moves to 11 and stays 40 wide.
  const int left = int(r.left() * stretch.factor + 0.5);
  const int width = fixed ? r.width() : int((r.right() + 1) * stretch.factor + 0.5) - left;
  return QRect(left, r.top(), width, r.height());
}

// To be run once on a dialog: a second run would add a second set of widgets under the same names.
// The dialog is the parent of each widget and so deletes them.
QSize CreateMainDialogControls(QWidget* dialog) {
  int columns = 0;
  for (const GridColumn& c : ItemGridColumns()) columns += c.width;
  // Scroll bar and frame widths come from the dialog's style, so the stretch can differ between
  // styles with the same columns.
  const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int frame = 2 * dialog->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  const EditorColumnStretch stretch = StretchForGridColumns(columns, scrollBar + frame + 2);
  for (const ControlSpec& c : MainDialogControls()) {
    // A new control kind needs its own case below, since w is used right after the switch.
    QWidget* w = nullptr;
    QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
      case K::Group: w = new QGroupBox(caption, dialog); break;
      case K::Label: w = new QLabel(caption, dialog); break;
      case K::Edit: w = new QLineEdit(dialog); break;
      case K::ReadOnlyEdit: {
        auto* e = new QLineEdit(dialog);
        // These fields show computed amounts: the text can be selected and copied, but not typed
        // over.
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        w = e;
        break;
      }
      case K::Combo: {
        auto* cb = new QComboBox(dialog);
        // Editable, so that a country missing from the list can be typed in.
        cb->setEditable(true);
        w = cb;
        break;
      }
      case K::Button: w = new QPushButton(caption, dialog); break;
      case K::BitmapButton:
      case K::TypeBitmap: {
        auto* b = new QToolButton(dialog);
        // The size comes straight from the table, not from ControlRect, which is right because
        // pictures are not stretched. The icon is 2 pixels smaller each way than the button.
        QSize px = DluSize(c.w, c.h);
        b->setIconSize(px - QSize(2, 2));
        b->setIcon(GlyphIcon(c.bitmapText ? c.bitmapText : "", c.bitmapColour, px - QSize(2, 2)));
        // The document type pictures lie flat until the mouse is over them; the other picture
        // buttons keep a visible button frame.
        b->setAutoRaise(c.kind == K::TypeBitmap);
        w = b;
        break;
      }
      case K::Check: w = new QCheckBox(caption, dialog); break;
      case K::ColorStatic: {
        auto* s = new CColorStaticST(dialog);
        // Lets a longer hint break over several lines within its box; without it the text would
        // run on in a single line.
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
      case K::ItemGrid: w = new ItemGridPart(dialog); break;
      case K::ListView: {
        auto* t = new QTreeWidget(dialog);
        t->setRootIsDecorated(false);
        // Several rows can be selected with Ctrl and Shift, so code reading this list must expect
        // more than one.
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        t->setAllColumnsShowFocus(true);
        // Lets Qt skip measuring each row, which keeps long lists quick, but holds only while all
        // rows have the same height.
        t->setUniformRowHeights(true);
        t->setHeaderLabels({QString()});  // one empty column until a list fills it
        w = t;
        break;
      }
      case K::OverviewList: w = new OverviewPart(dialog); break;
    }
    // The id as decimal text is the key to the widget: the lookups in this file and those of
    // CMFECToolTip use exactly this form.
    w->setObjectName(QString::number(c.id));
    QRect r = ControlRect(c, stretch);
    // A combo box may need more height than its row gives, depending on style and font; it then
    // grows downwards so that its text is not cut off.
    if (c.kind == K::Combo) r.setHeight(std::max(r.height(), w->sizeHint().height()));
    w->setGeometry(r);
    // An explicit hide keeps the widget hidden when the dialog is shown; otherwise it would appear
    // along with its siblings.
    if (c.hidden) w->hide();
  }
  // Groups were created first in their area; keep their contents clickable above them.
  for (const ControlSpec& c : MainDialogControls()) {
    if (c.kind == K::Group) {
      // A group whose row comes after the controls it encloses would otherwise lie over them and
      // take their clicks.
      if (auto* w = dialog->findChild<QWidget*>(QString::number(c.id))) w->lower();
    }
  }
  TieLabelsToFields(dialog);
  NameControls(dialog);
  QSize designed = DluSize(kMainDialogWidthDlu, kMainDialogHeightDlu);
  // The controls right of the split have moved by shift, so the dialog grows by the same amount to
  // keep its right margin. The height stays as designed.
  return {designed.width() + stretch.shift, designed.height()};
}

}  // namespace kalvo
