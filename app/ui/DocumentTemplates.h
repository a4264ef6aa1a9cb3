#pragma once
// Opening a customer's numbered template into the editor, for the serial save and the address
// selection (the menu commands go through CKentoDlg::OnOpenTemplate).
namespace kalvo {

class CKentoDlg;

// Loads "VORLAGE<number>.QZ<letter>"; a missing template leaves SerialTemplateNumber at -1,
// which ends the serial save.
void OpenTemplateNumber(CKentoDlg& dlg, int number);

// The same for this call only: SerialTemplateNumber is cleared afterwards.
void OpenTemplateNumberOnce(CKentoDlg& dlg, int number);

}  // namespace kalvo
