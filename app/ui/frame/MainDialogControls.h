#pragma once
// The controls of the main dialog (dialog 102) as one table: id, kind, caption and place in
// dialog units. The dialog builds itself from it; ids become object names.
#include <QWidget>
#include <vector>

namespace kalvo {

enum class ControlKind {
  Group, Label, Edit, ReadOnlyEdit, Combo, Button, BitmapButton, TypeBitmap, Check,
  ColorStatic, CenteredColorStatic, RichEdit, ItemGrid, ListView, OverviewList
};

struct ControlSpec {
  int id;
  ControlKind kind;
  const char* caption;
  int x, y, w, h;
  bool hidden = false;
  const char* bitmapText = nullptr;  // glyph drawn on a bitmap button
  unsigned bitmapColour = 0;         // 0x00BBGGRR
};

const std::vector<ControlSpec>& MainDialogControls();

// Dialog 102 measures 646 x 366 dialog units.
constexpr int kMainDialogWidthDlu = 646;
constexpr int kMainDialogHeightDlu = 366;

// The template's units leave the item grid narrower than its columns (525 pixels in every column
// set), so the editor column left of the selection list is laid out wider by a factor and the
// controls right of it move over by as much.
struct EditorColumnStretch {
  int splitPx = 456;  // where the editor column ends and the right-hand column begins
  double factor = 1.0;
  int shift = 0;
};
// The stretch that gives a grid whose columns add up to columnsWidth room for them, its frame and
// its vertical scroll bar (chrome pixels).
EditorColumnStretch StretchForGridColumns(int columnsWidth, int chrome);
// A control's place in pixels under the stretch.
QRect ControlRect(const ControlSpec& c, const EditorColumnStretch& stretch);

// Creates every control of the table as a child of the dialog; returns the size they need.
QSize CreateMainDialogControls(QWidget* dialog);

}  // namespace kalvo
