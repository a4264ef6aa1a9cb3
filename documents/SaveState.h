#pragma once
// The program-wide state of one save run of the editor's document.
namespace kalvo {

struct SaveStateRecord {
  int LastSavedId = 0;     // header row the latest save wrote; 0 when it stored nothing
  // The serial template number is the template loader's (TemplateState): the save sets it, the
  // loader answers -1 there when a customer has no template.
};
SaveStateRecord& SaveState();

}  // namespace kalvo
