#pragma once
// Whether the online window's web engine can run here, and addresses as the window keeps them.
#include <QUrl>
#include <optional>
#include <string>

namespace kalvo {

// Whether the engine should start: its module and helper program are there. Cheap; opens
// nothing.
bool BrowserEngineExpected();

// Opens the engine's module and prepares the engine once, before the first view. False when
// the module or the engine's helper program is missing: the online window then shows a
// message instead of pages.
bool PrepareBrowserEngine();

// Tests decide whether the engine counts as available; nullopt asks the machine again.
void SetBrowserEngineAvailableForTest(std::optional<bool> available);

// An address as the window keeps it; the program's own pages keep their path readable (blanks
// and all), so they are found by it.
std::string AddressOfUrl(const QUrl& url);

}  // namespace kalvo
