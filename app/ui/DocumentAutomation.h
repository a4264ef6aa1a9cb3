#pragma once
// The unattended runs: started once the start-up has finished, they reach the save and the
// output commands by command id and take the customer through the address search.
#include <string>

#include "app/ui/DocumentSave.h"
#include "app/ui/OutputCommands.h"

namespace kalvo {

class CKentoDlg;

// The customer's address into the recipient block, searched by customer number; true when
// exactly that customer was found.
using CustomerSearch = bool (*)(CKentoDlg&, int customerNumber);
// Puts a stand-in in place of the address search (nullptr: the search again); every global
// reset puts the search back.
void SetCustomerSearch(CustomerSearch search);

// Once the start-up has finished: the command file (-D), then the automatic document (-G), and
// with -E the end of the run.
void RunStartupAutomation(CKentoDlg& dlg);
// Queues the automatic document (`cmd::AutoCreateDocument`) unless this run has queued it already.
void PostAutomaticDocument(CKentoDlg& dlg);

}  // namespace kalvo
