#pragma once
// Qt's own dialogs (files, printing, the calendar, the standard buttons) speak German, as the
// rest of the program does, whatever language the desktop is set to.
namespace kalvo {

// Loads Qt's German translations and makes German the default locale unless the desktop's
// already is German. False when no translation file was found; Qt's texts stay English then.
bool InstallGermanQt();

}  // namespace kalvo
