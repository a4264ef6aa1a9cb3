#pragma once
// A stored document in the editor and the editor's document as the record that printing and
// mail read: loading into the form, building the record, the reload after an output or change.
namespace kalvo {

class CKentoDlg;

// CurrentDocument -> the editor's fields, conditions and item grid.
void LoadDocumentHeader(CKentoDlg& dlg);
// "%d Produkt-Textblöcke wurden gelesen", then LoadDocumentHeader.
void ReadProductTextBlocks(CKentoDlg& dlg, int count);
// The editor -> CurrentDocument (the preview and output of an unsaved document).
void BuildDocumentRecord(CKentoDlg& dlg);
// Reloads the document id, redraws its overview row and tells the other workstations.
void LoadDocumentForOutput(CKentoDlg& dlg, int id);

}  // namespace kalvo
