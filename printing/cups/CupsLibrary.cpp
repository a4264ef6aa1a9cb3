/*
 * Loads libcups at run time and hands its functions out as one table. Cups() runs OpenCupsLibrary
 * once and keeps the result for the whole run; that result holds either a full table in calls or a
 * German explanation in problem, so callers must test calls first.
 */
#include "printing/cups/CupsLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace kalvo {
namespace {

constexpr const char* kSystemCups = "libcups.so.2";

// The system's own words come last, for whoever looks after the machine.
std::string Unusable(const std::string& why, const char* detail = nullptr) {
  return "Die Druckbibliothek libcups " + why +
         ": es stehen keine Drucker zur Verfügung.\nBitte installieren Sie das Paket libcups2 "
         "oder wenden Sie sich an Ihren Systembetreuer." +
         (detail && *detail ? std::string(" (") + detail + ")" : std::string());
}

// F is deduced from the member being filled, so the cast takes its exact type from the CUPS
// header.
template <typename F>
bool Resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(::dlsym(handle, name));
  return target != nullptr;
}

}  // namespace

CupsLibrary OpenCupsLibrary(const std::string& file) {
  CupsLibrary out;
  // RTLD_LOCAL: none of its names may stand in for another library's.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    out.problem =
        Unusable("(" + file + ") ist nicht installiert oder lässt sich nicht laden", ::dlerror());
    return out;
  }
  // Filled locally and copied to out only after the last name resolves, so a caller cannot get a
  // half-filled table.
  CupsCalls calls;
#define KALVO_CUPS_RESOLVE(name)                                                              \
  if (!Resolve(handle, #name, calls.name)) {                                                  \
    out.problem =                                                                             \
        Unusable("(" + file + ") ist zu alt oder beschädigt, ihr fehlt die Funktion " #name); \
    ::dlclose(handle);                                                                        \
    return out;                                                                               \
  }
  KALVO_CUPS_CALLS(KALVO_CUPS_RESOLVE)
#undef KALVO_CUPS_RESOLVE
  out.calls = calls;
  return out;
}

const CupsLibrary& Cups() {
  // Initialisation of a local static runs once even when threads race here. A failed load is kept
  // too: a later call does not try again.
  static const CupsLibrary library = [] {
    const char* file = std::getenv("KALVO_CUPS_LIBRARY");
    return OpenCupsLibrary(file && *file ? file : kSystemCups);
  }();
  return library;
}

}  // namespace kalvo
