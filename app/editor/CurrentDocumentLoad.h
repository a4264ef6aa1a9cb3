#pragma once
// Loading a stored document as the current document, the one step the output and the editor
// share that tests feed with records of their own.
#include <functional>

namespace kalvo {

struct DocumentRecord;

// Loads a stored document into current (the caller's current document) by ID, or by number when
// number > 0 (then *foundId gets its ID). The line rows read, 1 for the text types, 0 when not
// found.
int LoadDocument(DocumentRecord& current, int id, int number = 0, int* foundId = nullptr);
// The stored document id loaded again into current, to redraw its row after an output: the
// load's messages told, and a missing header too. Whether it was found.
bool ReloadDocument(DocumentRecord& current, int id);
// The store's own load, which LoadDocument runs unless a stand-in is installed.
int LoadStoredDocumentAsCurrent(DocumentRecord& current, int id, int number, int* foundId);

using DocumentLoader =
    std::function<int(DocumentRecord& current, int id, int number, int* foundId)>;
// Installs a stand-in for the store (empty: the store again); returns the one installed before.
DocumentLoader SetDocumentLoader(DocumentLoader loader);

}  // namespace kalvo
