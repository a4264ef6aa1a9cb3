/*
 * Turns the argv words into settings in the shared Options() record. IsOptionWord decides what
 * counts as an option, both when words are scanned and when a value is gathered, so a value ends
 * where the next option begins. ParseCommandLine cuts each option into letter and argument and
 * acts on it in one switch; UnknownOption and InformationAnswer only look at the words and change
 * no options. InformationAnswer has to be asked before the other two, since to them the second
 * dash of "--help" is an unknown letter.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/automation/CustomerNumber.h"
#include "app/automation/TemplateOkCopy.h"
#include "core/FileHelpers.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/config/ProfileLoading.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

// The path need not exist: "." and ".." are folded as text, without following symbolic links. If
// the current folder cannot be determined, the path comes back as given.
std::string MakeAbsolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}

void ShowFileNotFound(const std::string& name) {
  char buf[2048];
  // A name too long for the buffer is cut off by snprintf, which still ends the text with a null.
  std::snprintf(buf, sizeof buf, "Die Datei '%s' kann nicht gefunden werden!", name.c_str());
  SystemMessageBox(buf);
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Takes the letter in upper case. The list has to match the cases of the switch in
// ParseCommandLine: a letter missing here is reported by UnknownOption although the switch handles
// it.
bool KnownLetter(char upper) {
  return std::string_view("CDEFGHIKLNOPSTV").find(upper) != std::string_view::npos;
}

}  // namespace

bool IsOptionWord(const std::string& word) {
  if (word.size() >= 2 && word[0] == '-') return true;
  // After a slash only a letter makes an option, so "/1" is a plain word while "-1" is an option
  // word.
  if (word.size() >= 2 && word[0] == '/' && std::isalpha(static_cast<unsigned char>(word[1])))
    return word.find('/', 1) == std::string::npos;
  return word == "-" || word == "/";
}

std::optional<std::string> UnknownOption(const std::vector<std::string>& args) {
  for (const std::string& word : args) {
    if (!IsOptionWord(word)) continue;
    // The length is tested first because a lone "-" or "/" has no second character to look up.
    if (word.size() < 2 || !KnownLetter(char(std::toupper(static_cast<unsigned char>(word[1])))))
      return word;
  }
  return std::nullopt;
}

void ReportUnknownOption(const std::string& word) {
  // No message box for it: a mistyped option is the caller's, who reads the terminal.
  std::fprintf(stderr, "kalvo: unbekannte Option '%s' (kalvo --help zeigt die Optionen)\n",
               word.c_str());
}

// Options are applied as they are met, so a repeated one overwrites the earlier value, and those
// before an unknown letter stay set although 0 is returned.
int ParseCommandLine(const std::vector<std::string>& args) {
  ProgramOptions& o = Options();
  int result = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!IsOptionWord(word)) continue;  // a stray word has no effect
    if (word.size() < 2) {  // "-" alone: no letter
      ReportUnknownOption(word);
      return 0;
    }
    char letter = char(std::toupper(static_cast<unsigned char>(word[1])));
    // Empty for a two-character word such as "-E"; the length test above keeps the cut within the
    // word.
    std::string arg = word.substr(2);
    // The value may come glued ("-Dbrief.txt") or as the next word ("-D brief.txt"), as shells
    // and callers pass it; either way it has no blank in front.
    if (letter == 'K' || letter == 'D' || letter == 'G') {
      // Moving i here keeps the outer loop from visiting the gathered words again. For "-D",
      // "mein", "brief.txt" the argument becomes "mein brief.txt"; a word that looks like an
      // option ends it.
      while (i + 1 < args.size() && !IsOptionWord(args[i + 1]))
        arg += (arg.empty() ? "" : " ") + args[++i];
    } else if (letter == 'P' && arg.empty() && i + 1 < args.size() && !IsOptionWord(args[i + 1])) {
      // One word at most: in "-P EMAIL rest" the word "rest" is left over as a stray word.
      arg = args[++i];
    }
    switch (letter) {
      case 'C':
        if (!arg.empty()) o.networkAdapterIndex = int(LeadingInteger(arg));
        break;
      case 'D':
        if (!arg.empty()) {
          // Made absolute so that it still names the same file after the program changes to its
          // data folder.
          std::string path = MakeAbsolute(arg);
          if (auto found = FindFile(path)) {
            o.commandFilePath = *found;
          } else {
            ShowFileNotFound(arg);
            // The loop goes on after a missing file, so later options are still applied and
            // further missing files are reported too.
            result = 0;
          }
        }
        break;
      // Also one condition for running without a window: UnattendedRun::WithoutWindow is false
      // unless this is set.
      case 'E': o.exitAfterAutomation = 1; break;
      case 'F': o.usePdfComponent = 0; break;
      case 'G':
        if (!arg.empty()) {
          // For "1003;test.qzr" semi is 4: the number is read from "1003" and the file name starts
          // at index 5. Without a semicolon the whole argument is read as the number.
          size_t semi = arg.find(';');
          // Not a customer number at all gives 0, which the automation refuses by name.
          o.autoDocumentCustomerNumber =
              ParseAutomationCustomerNumber(arg.substr(0, semi)).value_or(0);
          if (semi == std::string::npos) {
            SystemMessageBox(
                "Ungültiges Parameterformat! Beispiel:\n\n"
                "-G1003;C:\\Programme\\kalvo\\Vorlagen\\test.qzr\n");
            // Leaves the switch before printing is turned on; result is untouched, so this alone
            // does not keep the program from starting.
            break;
          }
          std::string file = arg.substr(semi + 1);
          // The copy an earlier run left would tell this run's caller of a success not had.
          RemoveOkCopy(MakeAbsolute(file));
          if (auto found = FindFile(MakeAbsolute(file))) {
            o.autoDocumentTemplatePath = *found;
            // The copy's name is built from the template's path, so the path found is cleared as
            // well as the one typed.
            RemoveOkCopy(*found);
          } else {
            ShowFileNotFound(file);
            result = 0;
          }
        }
        // Makes RunTemplateDocument ask for output after saving, so -G prints without a separate
        // -L.
        o.printAfterAutomation = 1;
        break;
      case 'H': o.useHostName = 0; break;
      case 'I':
        if (!arg.empty()) o.skipInstanceCheck = int(LeadingInteger(arg));
        break;
      case 'K':
        if (!arg.empty()) {
          // A number picks the profile by position (-K0 is the first); anything else is a file.
          if (AllDigits(arg)) {
            // Digits alone are handled apart because 0 is a valid position here, while in the
            // other branch 0 leads to a file path.
            o.profileIndex = int(LeadingInteger(arg));
          } else {
            o.profileIndex = int(LeadingInteger(arg));
            if (o.profileIndex <= 0) {
              o.profileIndex = 0;
              o.profilePathArgument = MakeAbsolute(arg);
            }
          }
        }
        break;
      case 'L': o.printAfterAutomation = 1; break;
      case 'N': o.multiUserDisabled = 1; break;
      case 'O': o.detectOperatingSystem = 0; break;
      case 'P':
        // Has two uses in RunLetter: any text here makes it output the letter, and
        // LetterDispatchWay reads the way from it.
        if (!arg.empty()) o.letterCommandArgument = arg;
        break;
      case 'S':
        // Set even without an account; the account argument then keeps its previous value.
        o.mailJobServerMode = 1;
        if (!arg.empty()) o.serverAccountArgument = int(LeadingInteger(arg));
        break;
      case 'T': o.showNetworkAddresses = 1; break;
      case 'V': o.plainTransferCopies = 1; break;
      default:
        ReportUnknownOption(word);
        return 0;
    }
  }
  return result;
}

// Matches whole words, case-sensitively; if both are given, the one that comes first is answered.
std::optional<std::string> InformationAnswer(const std::vector<std::string>& args) {
  for (const std::string& word : args) {
    if (word == "--version") return std::string("Kalvento ") + kProgramVersion + "\n";
    if (word == "--help") {
      return
          "Aufruf: kalvo [Optionen]\n"
          "Schreibt, nummeriert, speichert, druckt und versendet Geschäftsdokumente.\n"
          "Optionen beginnen mit - oder /, der Buchstabe gilt groß wie klein.\n"
          "\n"
          "  -C<n>             die n-te Netzwerkadresse dieses Rechners verwenden\n"
          "  -D<datei>         Briefbefehlsdatei nach dem Start ausführen\n"
          "  -E                nach der Automatik (-D oder -G) beenden\n"
          "  -F                die PDF-Komponente nicht verwenden\n"
          "  -G<nr>;<vorlage>  aus der Vorlage ein Dokument für Kunde <nr> anlegen und drucken\n"
          "  -H                Arbeitsplatz nicht aus dem Rechnernamen nehmen\n"
          "  -I<n>             mit n ungleich 0 auch starten, wenn kalvo schon läuft\n"
          "  -K<n>|<datei>     Profil Nummer n (0 ist das erste) oder die Profildatei laden\n"
          "  -L                das von -G gespeicherte Dokument auch drucken\n"
          "  -N                Mehrplatzbetrieb aus\n"
          "  -O                Erkennung des Betriebssystems auslassen\n"
          "  -P<wort>          Wert für die Briefbefehlsdatei (POSVARRA, EMAIL)\n"
          "  -S[<konto>]       als Mail-Job-Server arbeiten\n"
          "  -T                die Netzwerkadressen dieses Rechners zeigen\n"
          "  -V                Kopien für die Übertragung unverschlüsselt lassen\n"
          "  --help            diese Hilfe zeigen\n"
          "  --version         die Version zeigen\n"
          "\n"
          "Ohne Ordner DocData im Startordner arbeitet kalvo in $HOME/kalvo/.\n";
    }
  }
  return std::nullopt;
}

}  // namespace kalvo
