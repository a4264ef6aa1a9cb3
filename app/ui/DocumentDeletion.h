#pragma once
// Deleting the documents marked in the overview: one with a question, several after one
// question for all; an invoice only while it is the newest.
namespace kalvo {

class CKentoDlg;

void OnDeleteDocuments(CKentoDlg& dlg);

}  // namespace kalvo
