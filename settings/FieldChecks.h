#pragma once
// What leaving a file or folder field of a settings page checks. The wrong value is kept (OK
// writes it as typed); the caller puts the focus back into the field when a check fails.
#include <string>

#include "core/Outcome.h"
#include "settings/SettingsPage.h"

namespace kalvo {

// File fields: "Ungültiger Dateiname" for a name that names no file (an empty one too, unless
// the field allows it). Folder fields (empty allowed): a test write into the folder, then
// "Ungültiger Verzeichnisname" when it does not exist. Success when the field may be left
// quietly; the page shows the refusal.
Outcome CheckField(FieldCheck check, const std::string& text);

// A file name from a page or the profile as this system finds it: "\" taken as "/", the name
// looked up exactly first, then without regard to case.
std::string PageFilePath(const std::string& name);

}  // namespace kalvo
