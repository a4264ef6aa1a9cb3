/*
 * Builds the addresses of the program's own pages, turns such an address back into fixed HTML, and
 * composes the window caption. ResourceUrl is the one place that forms these addresses, so lookup
 * and callers agree on them; the caption drops what IsEmbedded recognises.
 */
#include "messaging/OnlinePages.h"

#include <utility>

namespace kalvo {
namespace {

// Matches the scheme anywhere in the text, not just at its start, and in lower case only.
bool IsEmbedded(const std::string& address) { return address.find("res://") != std::string::npos; }

// The blank start page the window shows while nothing else is asked for, and the note for a
// missing help page.
const std::pair<const char*, const char*> kPages[] = {
    {kBlankStartPage,
     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>"},
    {kHelpMissingPage,
     "<!DOCTYPE html><html lang=\"de\"><head><meta charset=\"utf-8\">"
     "<title>Hilfe nicht gefunden</title></head>"
     "<body style=\"font-family: sans-serif; margin: 40px; max-width: 720px\">"
     "<h2>Die Hilfeseite wurde nicht gefunden</h2>"
     "<p>Die Hilfe ist die Datei <b>hilfe.htm</b> im Datenverzeichnis von Kalvento; dort ist "
     "keine solche Datei vorhanden.</p>"
     "<p>Bei der ersten Inbetriebnahme wird sie aus den Startdaten neben dem Programm "
     "(Ordner <b>StartDat</b>) angelegt. Kopieren Sie <b>StartDat/hilfe.htm</b> in das "
     "Datenverzeichnis (Extras &rarr; Zeige Kalvento Verzeichnisse...) oder legen Sie dort "
     "eine eigene Hilfeseite unter diesem Namen ab.</p>"
     "<p>Mit F8 schließen Sie dieses Fenster.</p></body></html>"},
};

}  // namespace

std::string ResourceUrl(const std::string& programFile, const std::string& name) {
  return "res://" + programFile + "/" + name;
}

std::optional<std::string> EmbeddedPage(const std::string& address,
                                        const std::string& programFile) {
  // The whole address is compared, so a known page name under another program file finds nothing.
  for (const auto& [name, html] : kPages)
    if (address == ResourceUrl(programFile, name)) return std::string(html);
  return std::nullopt;
}

std::string ShownAddress(const std::string& address) {
  return IsEmbedded(address) ? std::string() : address;
}

// Title "Hilfe" with an embedded address gives "Online-Fenster 'Hilfe' URL:"; without a title two
// spaces stand before "URL:".
std::string OnlineCaption(const std::string& title, const std::string& address) {
  std::string caption = "Online-Fenster ";
  if (!title.empty() && !IsEmbedded(title)) caption += "'" + title + "'";
  return caption + " URL:" + ShownAddress(address);
}

}  // namespace kalvo
