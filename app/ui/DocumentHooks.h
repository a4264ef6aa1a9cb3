#pragma once
// Document operations that several command subjects call across each other: loading a stored
// document and the template loader. The subject that builds each installs it here; until then
// the call does nothing. The template loader is set from the start; tests put a stand-in in its
// place.
#include <functional>
#include <string>

#include "app/ui/DocumentTemplates.h"

namespace kalvo {

class CKentoDlg;

struct DocumentSteps {
  // Loads a stored document into CurrentDocument by ID, or by number when number > 0 (then
  // *foundId gets its ID). The line rows read, 1 for the text types, 0 when not found.
  std::function<int(int id, int number, int* foundId)> loadDocument = [](int, int, int*) {
    return 0;
  };
  // Reloads the selected overview document after its output or status changed, redraws its
  // row and tells the other workstations.
  std::function<void(CKentoDlg&, int id)> loadDocumentForOutput = [](CKentoDlg&, int) {};
  // The template loader: number > 0 loads "VORLAGE<number>.QZ<letter>"; 0 asks for a file.
  std::function<void(CKentoDlg&, int number)> openTemplate = OpenTemplateNumber;
};
DocumentSteps& DocumentHooks();

}  // namespace kalvo
