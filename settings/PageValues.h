#pragma once
// The rules by which settings pages turn what is typed into stored values and back, where a
// value is more than one control's text.
#include <array>
#include <string>
#include <vector>

namespace kalvo {

struct PrintElement;

// The sender line with a blank put after a street abbreviation that a house number follows
// directly ("Firma Hauptstr.12" -> "Firma Hauptstr. 12"): only for the first "." at or after the
// eighth character, and only when a number other than 0 follows it without a blank.
std::string SenderLineWithBlank(const std::string& line);

// A print element's value with a new text: x, y and alignment of the stored value, each
// followed by ",", then the text ("1200, 450 ,right, ATU111" and "ATU222" give
// "1200,450,right,ATU222"). Parts the stored value lacks come from the element in use: the text
// must stand fourth, or the profile reader takes it for a position and drops it.
std::string ElementWithText(const std::string& stored, const PrintElement& inUse,
                            const std::string& text);

// The country entries the sender page offers (the country table without its last entry), the
// one that names a telephone code, and the code an entry names (43 without "(").
std::vector<std::string> SenderCountryEntries();
std::string CountryEntryForCode(const std::vector<std::string>& entries, int code);
int CountryCodeOfEntry(const std::string& entry);

// Two lines of a payment-slip text: shown from the running value (line-feed separated, trimmed),
// stored as line 1, backslash-n, line 2.
std::array<std::string, 2> SlipTextLines(const std::string& running);
std::string SlipTextValue(const std::string& line1, const std::string& line2);

// The receipt template as stored: every line trimmed and followed by backslash-n, "=" as the
// byte 0xBF.
std::string ReceiptTemplateValue(const std::string& typed);

// A dunning stage as stored: days, fee and text file joined by ",". The fee takes "," as its
// decimal sign, since a comma would start a new element of the list.
std::string DunningStageValue(const std::string& days, const std::string& fee,
                              const std::string& file);

// MAPIINTERFACE (0 SMTP, 1 MAPI, 2 mailto) and the e-mail page's radio group (0 MAPI, 1 SMTP,
// 2 mailto; -1 none chosen).
int MailInterfaceRadio(int code);
int MailInterfaceCode(int radio);

// KOPIEREDOKUMENTE: the bits 1, 2, 4 and 8 as four switches and back.
std::array<int, 4> CopyDocumentSwitches(int value);
int CopyDocumentValue(const std::array<int, 4>& switches);

// A column name appended to a field of column names.
std::string AppendColumn(const std::string& field, const std::string& column);

// Windows colour values: red in the low byte, then green, then blue.
unsigned ColorRef(int red, int green, int blue);
std::array<int, 3> ColorRefRgb(unsigned colorRef);

// Whether a font size away from the standard 11 points gets the warning.
bool FontSizeNeedsWarning(int points);
inline constexpr const char* kFontSizeWarning =
    "Bei der von Ihnen gewählten Schriftgröße können Anzeigefehler auftreten!\n\nDie "
    "Standardeinstellung war 11 Punkt.";

// Whether the letter service's user name may be stored: empty, or holding the partner prefix or
// the test account.
bool LetterServiceUserAccepted(const std::string& user);

}  // namespace kalvo
