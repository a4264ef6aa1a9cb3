#pragma once
// Filling the editor from a document record and the record from the editor: the record that
// printing and mail read, and the reload after an output or change.
namespace kalvo {

class CKentoDlg;

// The dialog's current document -> the editor's fields, conditions and item grid.
void LoadDocumentHeader(CKentoDlg& dlg);
// "%d Produkt-Textblöcke wurden gelesen", then LoadDocumentHeader.
void ReadProductTextBlocks(CKentoDlg& dlg, int count);
// The editor -> the dialog's current document (the preview and output of an unsaved document).
void BuildDocumentRecord(CKentoDlg& dlg);
// Reloads the document id, redraws its overview row and tells the other workstations.
void LoadDocumentForOutput(CKentoDlg& dlg, int id);

}  // namespace kalvo
