#pragma once
// Connects the e-mail commands' store slots (MailCommandHooks) to the document store. Runs at
// program start by itself; tests that reset the hooks call it again.
namespace kalvo {

void InstallStoreMailHooks();

}  // namespace kalvo
