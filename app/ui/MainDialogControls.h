#pragma once
// The controls of the main dialog (dialog 102) as one table: id, kind, caption and place in
// dialog units. The dialog builds itself from it; ids become object names.
#include <QWidget>
#include <vector>

namespace kalvo {

enum class ControlKind {
  Group, Label, Edit, ReadOnlyEdit, Combo, Button, BitmapButton, TypeBitmap, Check,
  ColorStatic, CenteredColorStatic, RichEdit, ItemGrid, ListView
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

// Creates every control of the table as a child of the dialog.
void CreateMainDialogControls(QWidget* dialog);

}  // namespace kalvo
