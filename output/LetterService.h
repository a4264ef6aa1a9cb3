#pragma once
// The letter service: a stored document as a PDF with the service's hidden data lines on
// page 1, mailed to the service's address.
namespace kalvo {

struct OutputRequest;

// The whole command for the request's document; the outcome is in the status line and the
// event log.
void SendToLetterService(const OutputRequest& request);

}  // namespace kalvo
