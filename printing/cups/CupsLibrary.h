#pragma once
// libcups, opened at the first conversation with the scheduler instead of at start: most runs
// never print on a printer, and the library brings avahi, gnutls and their chain with it. Only
// the functions called here are resolved, once per run; the library stays open to the end (a
// conversation past its bound may still be inside it). The header gives the types only.
#include <cups/cups.h>

#include <optional>
#include <string>

namespace kalvo {

// clang-format off
#define KALVO_CUPS_CALLS(X)                                                                     \
  X(cupsAddOption) X(cupsCancelJob2) X(cupsCheckDestSupported) X(cupsCopyDestInfo)              \
  X(cupsCreateJob) X(cupsDoRequest) X(cupsEncryption) X(cupsFinishDocument) X(cupsFreeDestInfo) \
  X(cupsFreeDests) X(cupsFreeOptions) X(cupsGetDestMediaBySize) X(cupsGetDests2)                \
  X(cupsGetNamedDest) X(cupsGetOption) X(cupsLastError) X(cupsLastErrorString) X(cupsServer)    \
  X(cupsStartDocument) X(cupsUser) X(cupsWriteRequestData) X(httpClose) X(httpConnect2)          \
  X(httpSetTimeout) X(ippAddString) X(ippDelete) X(ippErrorString) X(ippNewRequest) X(ippPort)
// clang-format on

// The functions of libcups this program calls, each under its own name.
struct CupsCalls {
#define KALVO_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
  KALVO_CUPS_CALLS(KALVO_CUPS_MEMBER)
#undef KALVO_CUPS_MEMBER
};

struct CupsLibrary {
  std::optional<CupsCalls> calls;  // none: not usable, problem says why
  std::string problem;             // the user's words, German
};

// Opens file and resolves every call; never closed.
CupsLibrary OpenCupsLibrary(const std::string& file);

// The system's libcups (KALVO_CUPS_LIBRARY names another file), opened on the first call.
const CupsLibrary& Cups();

}  // namespace kalvo
