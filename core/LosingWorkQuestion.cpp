/*
 * Asks a question through the current prompter with the refusing answer preset.
 */
#include "core/LosingWorkQuestion.h"

namespace kalvo {

DialogResult AskBeforeWorkIsLost(const std::string& question) {
  PromptRequest req;
  req.kind = PromptKind::Question;
  req.text = NormalizeMessageLineEnds(question);
  req.preset = kPresetNo;
  // Consent arrives as Ok; Cancel, NotShown and any other result count as No.
  return CurrentPrompter().Ask(req).result == DialogResult::Ok ? DialogResult::Yes
                                                                : DialogResult::No;
}

}  // namespace kalvo
