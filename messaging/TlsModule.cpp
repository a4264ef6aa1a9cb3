/*
 * Finds and loads the TLS module and checks that it fits this program. ProgramTlsModule prefers a
 * module set by UseTlsModule and otherwise opens the file beside the program through
 * OpenTlsModule. Failures come back as nullptr with a German text in why.
 */
#include "messaging/TlsModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace kalvo {
namespace {

std::string Unusable(const std::string& path, const std::string& detail) {
  return "Die Verschlüsselungskomponente " + path +
         " fehlt oder lässt sich nicht laden: die Verbindung zum Mailserver kann nicht "
         "verschlüsselt werden. (" + detail + ")";
}

// The module lies beside the program, whichever program of ours runs.
std::string ModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : program.parent_path() / "kalvotls.so").string();
}

// Handing out a reference lets UseTlsModule write the same pointer that ProgramTlsModule reads. It
// has no lock, so it must be set before threads use it.
const TlsModule*& LinkedModule() {
  static const TlsModule* module = nullptr;
  return module;
}

}  // namespace

const TlsModule* OpenTlsModule(const std::string& path, std::string& why) {
  // Never closed: a session's code must stay mapped while the session lives.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* detail = ::dlerror();
    why = Unusable(path, detail ? detail : "");
    return nullptr;
  }
  auto entry = reinterpret_cast<TlsModuleEntry>(::dlsym(handle, KALVO_TLS_ENTRY));
  const TlsModule* module = entry ? entry() : nullptr;
  // A missing entry function ends here too, as module is then nullptr. The version is compared
  // before start is looked at.
  if (!module || module->interfaceVersion != kTlsModuleInterface || !module->start) {
    why = Unusable(path, "falsche Version");
    return nullptr;
  }
  return module;
}

void UseTlsModule(const TlsModule* module) { LinkedModule() = module; }

const TlsModule* ProgramTlsModule(std::string& why) {
  if (LinkedModule()) return LinkedModule();
  // Must stand before module, whose initialiser fills it. That initialiser runs once, so a failed
  // load is not tried again in this run and later callers get the same text.
  static std::string failure;
  static const TlsModule* module = OpenTlsModule(ModulePath(), failure);
  if (!module) why = failure;
  return module;
}

}  // namespace kalvo
