#pragma once
// Job mails kalvopostie could not take apart (a file it could not write, its end by a signal).
// Such a mail was not stored, so it stays in the mailbox; it is set aside for the rest of the
// run so that the jobs behind it go on, and the next start tries it again.
#include <optional>
#include <string>
#include <vector>

#include "messaging/Pop3.h"

namespace kalvo {

// The first of the waiting messages that is not set aside; nullopt when there is none.
std::optional<Pop3Message> NextWaitingMail(const std::vector<Pop3Message>& waiting);
void SetMailAside(const Pop3Message& mail);
bool IsMailSetAside(const std::string& id);

}  // namespace kalvo
