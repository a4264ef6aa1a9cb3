#pragma once
// What the user has typed into the editor and not stored yet: the type follows the overview
// only while the editor is empty, and the program asks before it ends over unsaved work.
#include <string>
#include <vector>

namespace kalvo {

class CKentoDlg;

// Item lines or a message text in the editor.
bool EditorHoldsWork(const CKentoDlg& dlg);
// The editor as it is now counts as stored (after a save or after loading a document), as the
// header row id.
void KeepEditorWorkAsStored(CKentoDlg& dlg, int id);
bool EditorWorkUnsaved(const CKentoDlg& dlg);
// The header row the editor shows unchanged since it was stored or loaded; 0 for anything else.
int EditorStoredDocumentId(const CKentoDlg& dlg);
// True when nothing unsaved would be lost, or the user agrees to lose it.
bool MayEndWithEditorWork(CKentoDlg& dlg);
// The same before a stored document takes the editor's place.
bool MayReplaceEditorWork(CKentoDlg& dlg);

// The item grid's rows, every column, to be put back after its columns were rebuilt.
using GridRows = std::vector<std::vector<std::string>>;
GridRows TakeGridRows(const CKentoDlg& dlg);
void PutGridRows(CKentoDlg& dlg, const GridRows& rows);

}  // namespace kalvo
