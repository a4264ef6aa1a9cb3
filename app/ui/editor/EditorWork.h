#pragma once
// The questions before the editor's unsaved work would be lost: the program ends, or a stored
// document takes the editor's place.
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"

namespace kalvo {

class ItemGridPart;

class EditorWork {
 public:
  explicit EditorWork(const EditedDocument& document) : m_document(document) {}

  // True when nothing unsaved would be lost, or the user agrees to lose it.
  bool MayEnd() const;
  // The same before a stored document takes the editor's place.
  bool MayReplace() const;

 private:
  const EditedDocument& m_document;
};

// The item grid's rows, every column, to be put back after its columns were rebuilt.
GridRows TakeGridRows(const ItemGridPart& grid);
void PutGridRows(ItemGridPart& grid, const GridRows& rows);

}  // namespace kalvo
