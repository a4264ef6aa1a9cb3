#pragma once
// What choosing a document type changes in the editor: the coloured title, the panel set and
// the column set of the item grid.
#include <array>
#include <string>

namespace kalvo {

enum class PanelSet { None, Items, ItemsWithDispatchPreset, Dunning, Sms, Email, Letter, Receipt };

struct DocumentTypeLook {
  unsigned background = 0;  // 0x00BBGGRR
  unsigned textColour = 0;
  std::string title;
  PanelSet panels = PanelSet::None;
};

// The look of a type; a type without an entry (3, above 15) has PanelSet::None and no title.
// The manual dunning letter is titled by its stage (0 "ERINNERUNG", 1 "MAHNUNG", 2 "2. MAHNUNG").
DocumentTypeLook LookOfDocumentType(int type, int manualDunningStage);
std::string ManualDunningTitle(int stage);

struct GridColumn {
  std::string caption;
  int width = 0;
  bool rightAligned = false;
};
using GridColumnSet = std::array<GridColumn, 8>;

// Set A for item documents, set B (captions of the dunned invoices) for dunning letters; the
// widths of A follow PRODUKTNUMMER and MWSTEDITIERBAR.
GridColumnSet ItemGridColumns();
GridColumnSet DunningGridColumns();

}  // namespace kalvo
