#pragma once
// The program-wide state of one save run of the editor's document.
namespace kalvo {

struct SaveStateRecord {
  int ChangeMode = 0;      // 1 while the change command saves the selected document again
  int SingleSavePass = 0;  // 1 while exactly one pass is still to run
  // 0 normally; 1 when an invoice without lines takes each customer's template; during a pass the
  // customer number whose template is loaded; -1 when the template loader found none.
  int SerialTemplateNumber = 0;
};
SaveStateRecord& SaveState();

}  // namespace kalvo
