#pragma once
// A stored document into CurrentDocument: its header row (by ID or by number) and its item rows.
namespace kalvo {

// By ID, or by number when number > 0 (then *foundId, when given, gets the ID). Result: the
// line rows read; 1 for SMS, e-mail, letter and receipt in any case; 0 when no header row was
// found (CurrentDocument then stays as it was) or, for the other types, no line row was read.
// The overview's query inputs are left as they were. *headerFound, when given, tells whether
// the header row was there (an invoice without rows loads its header and still gives 0).
int LoadDocument(int id, int number = 0, int* foundId = nullptr, bool* headerFound = nullptr);

}  // namespace kalvo
