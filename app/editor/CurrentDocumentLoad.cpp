#include "app/editor/CurrentDocumentLoad.h"

#include <utility>

#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "documents/StoredDocumentLoad.h"

namespace kalvo {

// The output works on the current document: what it loads becomes that.
int LoadStoredDocumentAsCurrent(DocumentRecord& current, int id, int number, int* foundId) {
  const LoadedDocument loaded =
      number > 0 ? LoadStoredDocument(number, LoadBy::Number) : LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, current);
  // Left untouched when loading by ID or when no header was found, so the caller has to give it a
  // starting value.
  if (loaded.headerFound && number > 0 && foundId) *foundId = loaded.record.ID;
  return loaded.result;
}

bool ReloadDocument(DocumentRecord& current, int id) {
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, current);
  if (!loaded.headerFound) ShowMessage("Keine Dokumentdaten gefunden!");
  return loaded.headerFound;
}

namespace {
DocumentLoader& InstalledLoader() {
  static DocumentLoader loader;
  return loader;
}
}  // namespace

int LoadDocument(DocumentRecord& current, int id, int number, int* foundId) {
  const DocumentLoader& loader = InstalledLoader();
  return loader ? loader(current, id, number, foundId)
                : LoadStoredDocumentAsCurrent(current, id, number, foundId);
}

DocumentLoader SetDocumentLoader(DocumentLoader loader) {
  // The swap leaves the former loader in the parameter, so the caller can hand the returned one
  // back later to restore it.
  std::swap(InstalledLoader(), loader);
  return loader;
}

}  // namespace kalvo
