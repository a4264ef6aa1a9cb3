#pragma once
// The letter service: the selected document as a PDF with the service's hidden data lines on
// page 1, mailed to the service's address.
namespace kalvo {

// The whole command; the outcome is in the status line and the event log.
void SendToLetterService();

}  // namespace kalvo
