#pragma once
// Opening a customer's numbered template into the editor, for the serial save and the address
// selection (the menu commands go through CKentoDlg::OnOpenTemplate); the editor's conditions
// as a template holds them.
#include "app/editor/DocumentTemplate.h"

namespace kalvo {

class CKentoDlg;

// Loads "VORLAGE<number>.QZ<letter>" without asking; false (after the message) when it does not
// exist, which ends a serial save.
bool OpenTemplateNumber(CKentoDlg& dlg, int number);

// The conditions the editor shows (the caller runs UpdateData first), and back into the editor.
TemplateConditions EditorTemplateConditions(const CKentoDlg& dlg);
void ApplyTemplateConditions(CKentoDlg& dlg, const TemplateConditions& conditions);

}  // namespace kalvo
