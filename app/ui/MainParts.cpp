#include "app/ui/MainParts.h"

#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/OutputCommands.h"
#include "app/ui/PartCommand.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/WindowOutputHost.h"

namespace kalvo {

MainParts::MainParts(CKentoDlg& dlg)
    : outputHost_(MakeOutputHost(dlg)),
      output_(std::make_unique<OutputCommands>(*outputHost_)),
      programOutput_(std::make_unique<ProgramDocumentOutput>(*output_)),
      printing_(std::make_unique<PrintCommands>(*outputHost_, *programOutput_)) {}

MainParts::~MainParts() = default;

namespace {

// A group's command run on the group of the window it arrived at.
template <class Part, Part& (CKentoDlg::*group)() const>
void RunOnPart(CKentoDlg& dlg, int id) {
  RunPartCommand((dlg.*group)(), Part::Commands(), id);
}

template <class Part, Part& (CKentoDlg::*group)() const>
void RegisterPart() {
  for (const PartCommand<Part>& command : Part::Commands())
    CKentoDlg::RegisterCommand(command.id, CKentoDlg::CommandHandler(&RunOnPart<Part, group>));
}

}  // namespace

void RegisterOutputCommands() { RegisterPart<OutputCommands, &CKentoDlg::Output>(); }
void RegisterPrintCommands() { RegisterPart<PrintCommands, &CKentoDlg::Printing>(); }

}  // namespace kalvo
