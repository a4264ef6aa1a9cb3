// libcups opened at its first use: the system's library gives every call, and one that is
// missing or lacks a call is refused with words the user can act on.
#include <gtest/gtest.h>

#include <string>

#include "printing/cups/CupsLibrary.h"

using namespace kalvo;

TEST(CupsLibrary, TheSystemsLibraryGivesEveryCall) {
  const CupsLibrary cups = OpenCupsLibrary("libcups.so.2");
  ASSERT_TRUE(cups.calls) << cups.problem;
#define KALVO_EXPECT_CALL(name) EXPECT_NE(cups.calls->name, nullptr) << #name;
  KALVO_CUPS_CALLS(KALVO_EXPECT_CALL)
#undef KALVO_EXPECT_CALL
  // The calls reach the real library: its own name for a status comes back.
  EXPECT_STREQ(cups.calls->ippErrorString(IPP_STATUS_ERROR_NOT_FOUND), "client-error-not-found");
}

TEST(CupsLibrary, AMissingOrIncompleteLibraryIsRefusedWithItsReason) {
  struct Case {
    const char* file;
    const char* reason;
  };
  for (const Case& c : {
           Case{"/nonexistent/libcups.so.2", "(/nonexistent/libcups.so.2) ist nicht installiert"},
           // A library that loads but is no libcups: its first missing call is named.
           Case{"libm.so.6", "ihr fehlt die Funktion cupsAddOption"},
       }) {
    SCOPED_TRACE(c.file);
    const CupsLibrary cups = OpenCupsLibrary(c.file);
    EXPECT_FALSE(cups.calls);
    EXPECT_NE(cups.problem.find(c.reason), std::string::npos) << cups.problem;
    EXPECT_NE(cups.problem.find("es stehen keine Drucker zur Verfügung"), std::string::npos)
        << cups.problem;
    EXPECT_NE(cups.problem.find("Paket libcups2"), std::string::npos) << cups.problem;
  }
}
