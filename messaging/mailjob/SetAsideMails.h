#pragma once
// The job mails of this run the server is done with. A mail is taken once a run, whatever
// becomes of it, so a server that keeps a mail it was told to delete does not hand it over
// again and again. One that failed (kalvopostie could not take it apart, did not deliver it in
// time, or it was too large to be taken out) is set aside too: it was not stored, so it stays in
// the mailbox, the jobs behind it go on, and the next start tries it again.
#include <optional>
#include <string>
#include <vector>

#include "messaging/Pop3.h"

namespace kalvo {

// The first of the waiting messages neither taken nor set aside; nullopt when there is none.
std::optional<Pop3Message> NextWaitingMail(const std::vector<Pop3Message>& waiting);
// Taken for this run. Only a server's own ID stays with its mail: the stand-in number of a server
// without IDs passes to the next mail once this one is gone, so it is kept for this round only
// (EndRound forgets it).
void TakeMail(const Pop3Message& mail);
void EndRound();
void SetMailAside(const Pop3Message& mail);
bool IsMailSetAside(const std::string& id);

}  // namespace kalvo
