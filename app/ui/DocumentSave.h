#pragma once
#include <string>
// Saving the editor's document: F2 (button 1, `cmd::SaveDocument`) stores a new document, once per
// marked address in a serial save; F4 (button 3) stores the selected document again.
#include "app/ui/MainDialogIds.h"
#include "documents/SaveRules.h"
#include "output/OutputDocument.h"

namespace kalvo {

class CKentoDlg;

void OnOK(CKentoDlg& dlg);
// Reads the editor into a snapshot per pass, saves it and shows what came back: one pass, or one
// per marked address of a serial save. The header row the last pass stored, 0 when none was.
int SaveEditorDocument(CKentoDlg& dlg, SaveMode mode);
void OnSaveChanges(CKentoDlg& dlg);

// The PDF backup copy of the current document, when a backup folder is set and the PDF
// component is in use; a file too small to be a PDF is reported. The run's result; nothing
// started when no copy is to be written.
OutputResult WriteBackupPdf(CKentoDlg& dlg);
// Reports the backup PDF at path when it is too small to be a PDF.
void CheckBackupPdf(const std::string& path);

}  // namespace kalvo
