#pragma once
// What the user has typed into the editor and not stored yet: the type follows the overview
// only while the editor is empty, and the program asks before it ends over unsaved work.
#include <string>
#include <vector>

#include "app/ui/EditorWorkHost.h"

namespace kalvo {

class EditorWork {
 public:
  explicit EditorWork(const EditorWorkHost& host) : m_host(host) {}

  // Item lines or a message text in the editor.
  bool HoldsWork() const;
  // The editor as it is now counts as stored (after a save or after loading a document), as the
  // header row id.
  void KeepAsStored(int id);
  bool Unsaved() const;
  // The header row the editor shows unchanged since it was stored or loaded; 0 for anything else.
  int StoredDocumentId() const;
  // The header row it was last stored as or loaded from, changed since or not (0: none).
  int LastStoredId() const { return m_storedId; }
  // True when nothing unsaved would be lost, or the user agrees to lose it.
  bool MayEnd() const;
  // The same before a stored document takes the editor's place.
  bool MayReplace() const;

 private:
  std::string Fingerprint() const;

  const EditorWorkHost& m_host;
  std::string m_storedFingerprint;  // the editor's content when it was last stored or loaded
  int m_storedId = 0;
};

// The item grid's rows, every column, to be put back after its columns were rebuilt.
using GridRows = std::vector<std::vector<std::string>>;
GridRows TakeGridRows(const ItemGridPart& grid);
void PutGridRows(ItemGridPart& grid, const GridRows& rows);

}  // namespace kalvo
