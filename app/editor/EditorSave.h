#pragma once
// What a save reads of the edited document, the same for the window and an unattended run: the
// fields it may set before its passes, and one pass's snapshot.
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLines.h"
#include "documents/OverviewRowData.h"
#include "documents/SaveRules.h"

namespace kalvo {

struct DocumentRecord;

// loaded: the stored document loaded last, which a receipt or a manual dunning letter refers to.
SaveFields ReadSaveFields(const EditedDocument& document, const DocumentRecord& loaded,
                          SaveMode mode);
// What the save's rules made of discount, skonto and a receipt's amount, back into the document
// before a refusal is told, as the editor shows it.
void TakeRuledFields(const SavePreparation& prepared, EditedDocument& document);
// One pass's snapshot; lines are the rows the save takes. A change's stored row is the caller's
// to fill in.
EditorSnapshot ReadSnapshot(const EditedDocument& document, SaveMode mode, int countryCode,
                            const GridTotals& totals, const std::vector<ItemLine>& lines,
                            const std::string& messageText, int changedId);

// The overview row of a document just stored.
OverviewRowData NewOverviewRow(const SaveOutcome& saved);

// A paid dunning letter's row, written, marks the invoices it dunned as paid; after a second or
// third stage it asks to look at the earlier ones.
void MarkDunnedInvoicesPaid(const OverviewRowData& r, const DocumentRecord& current);

// Whether a save writes the PDF backup copy: a backup folder is set and the PDF component is in
// use. The copy needs the role printers.
bool WritesBackupPdf();
// Reports the backup PDF at path when it is too small to be a PDF.
void CheckBackupPdf(const std::string& path);

}  // namespace kalvo
