/*
 * Feeds word lists to ParseCommandLine and reads the outcome from three places: the return value,
 * the global Options() record and the Prompter() transcript of message boxes. A result of 1 lets
 * the start go on, 0 ends it. Options() outlives a single parse, so a test that parses repeatedly
 * calls ResetAllGlobals() wherever a value left over could satisfy the next check. Tests that pass
 * relative file names first change into the temporary directory. The last tests cover what goes to
 * the terminal: the complaint on standard error and the texts from InformationAnswer.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "core/Globals.h"
#include "core/Options.h"
#include <unistd.h>
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;

class CommandLine : public kalvo::test::KalvoTest {};

TEST_F(CommandLine, LettersAreCaseInsensitiveAndSlashFormsCount) {
  for (const char* w : {"-k0", "-K0", "/k0"}) {
    ResetAllGlobals();
    ASSERT_EQ(ParseCommandLine({w}), 1) << w;
    EXPECT_EQ(Options().profileIndex, 0) << w;
    EXPECT_EQ(Options().profilePathArgument, "") << w << ": a number picks by position";
  }
  // No reset is needed before this parse: the expected 2 differs from the 0 the loop left behind,
  // so a stale value cannot pass.
  ASSERT_EQ(ParseCommandLine({"-K2"}), 1);
  EXPECT_EQ(Options().profileIndex, 2);
}

TEST_F(CommandLine, ProfileOption) {
  // A bare -K is valid and gives the same result as -k0: index 0 and an empty path.
  ASSERT_EQ(ParseCommandLine({"-K"}), 1);
  EXPECT_EQ(Options().profileIndex, 0);
  EXPECT_EQ(Options().profilePathArgument, "");
  ASSERT_EQ(ParseCommandLine({"-K/home/u/p.cfg"}), 1);
  EXPECT_EQ(Options().profilePathArgument, "/home/u/p.cfg");
  // A shell splits an unquoted path at its blank, so the parser has to join the next word back on
  // with one blank. No file of this name is created here, and the result is still 1: -K does not
  // ask at this point whether the profile exists.
  ASSERT_EQ(ParseCommandLine({"-K/home/u/mein", "profil.cfg"}), 1);
  EXPECT_EQ(Options().profilePathArgument, "/home/u/mein profil.cfg");
  // The relative name below is resolved against the current directory, so the process has to stand
  // in the directory that Dir().File() builds its paths from.
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  ASSERT_EQ(ParseCommandLine({"-Kkunde.cfg"}), 1);
  EXPECT_EQ(Options().profilePathArgument, Dir().File("kunde.cfg")) << "made absolute";
}

TEST_F(CommandLine, CommandFileWithBlankInPath) {
  std::string file = Dir().File("meine briefe.txt");
  // The file has to exist, because -D with a path that cannot be found makes ParseCommandLine
  // return 0.
  ASSERT_TRUE(WriteFileAtomic(file, "x"));
  // Cutting at the blank gives the two words a shell would pass on. The "-P7" after them shows
  // that the joining stops at the next option instead of swallowing it into the path.
  std::string first = file.substr(0, file.find(' '));
  std::string second = file.substr(file.find(' ') + 1);
  ASSERT_EQ(ParseCommandLine({"-D" + first, second, "-P7"}), 1);
  EXPECT_EQ(Options().commandFilePath, file);
  EXPECT_EQ(Options().letterCommandArgument, "7");
  EXPECT_TRUE(Prompter().Transcript().empty());
}

TEST_F(CommandLine, MissingFilesAreReportedAndEndTheStartAfterParsing) {
  // The missing file decides the result, but the loop over the words goes on: -N behind it still
  // takes effect, and exactly one message is issued.
  EXPECT_EQ(ParseCommandLine({"-D/nirgends/brief.txt", "-N"}), 0);
  EXPECT_EQ(Options().multiUserDisabled, 1) << "the other options are still read";
  ASSERT_EQ(Prompter().Transcript().size(), 1u);
  EXPECT_EQ(Prompter().Transcript()[0].text,
            "Die Datei '/nirgends/brief.txt' kann nicht gefunden werden!");
}

TEST_F(CommandLine, TemplateOption) {
  std::string tpl = Dir().File("x.qzr");
  ASSERT_TRUE(WriteFileAtomic(tpl, "x"));
  ASSERT_EQ(ParseCommandLine({"-G1003;" + tpl}), 1);
  EXPECT_EQ(Options().autoDocumentCustomerNumber, 1003);
  EXPECT_EQ(Options().autoDocumentTemplatePath, tpl);
  EXPECT_EQ(Options().printAfterAutomation, 1);

  ResetAllGlobals();
  // Without the semicolon and path the number is still taken and the start goes on, but printing
  // stays off and a message shows the expected format.
  ASSERT_EQ(ParseCommandLine({"-G1003"}), 1);
  EXPECT_EQ(Options().autoDocumentCustomerNumber, 1003);
  EXPECT_EQ(Options().printAfterAutomation, 0);
  ASSERT_FALSE(Prompter().Transcript().empty());
  // rfind with position 0 can match only at the very start, so this compares the opening words and
  // leaves the example that follows them open.
  EXPECT_EQ(Prompter().Transcript().back().text.rfind("Ungültiges Parameterformat! Beispiel:", 0), 0u);

  ResetAllGlobals();
  // -G alone is no format error: it asks for printing and leaves the customer number at 0.
  ASSERT_EQ(ParseCommandLine({"-G"}), 1);
  EXPECT_EQ(Options().printAfterAutomation, 1);
  EXPECT_EQ(Options().autoDocumentCustomerNumber, 0);

  ResetAllGlobals();
  // A template that cannot be found ends the start like a missing -D file, yet the print flag of
  // the option is set all the same.
  EXPECT_EQ(ParseCommandLine({"-G5;/fehlt/x.qzr"}), 0);
  EXPECT_EQ(Options().printAfterAutomation, 1);
}

TEST_F(CommandLine, SwitchesAndNumbers) {
  // The expectations below follow the order of these words, with -S accounting for two of them:
  // the mode and an account of 0. -F, -H and -O switch something off, so 0 is their effect and not
  // a sign that they were passed over.
  ASSERT_EQ(ParseCommandLine({"-C2", "-E", "-F", "-H", "-I1", "-L", "-N", "-O", "-S", "-T", "-V"}), 1);
  const ProgramOptions& o = Options();
  EXPECT_EQ(o.networkAdapterIndex, 2);
  EXPECT_EQ(o.exitAfterAutomation, 1);
  EXPECT_EQ(o.usePdfComponent, 0);
  EXPECT_EQ(o.useHostName, 0);
  EXPECT_EQ(o.skipInstanceCheck, 1);
  EXPECT_EQ(o.printAfterAutomation, 1);
  EXPECT_EQ(o.multiUserDisabled, 1);
  EXPECT_EQ(o.detectOperatingSystem, 0);
  EXPECT_EQ(o.mailJobServerMode, 1);
  EXPECT_EQ(o.serverAccountArgument, 0);
  EXPECT_EQ(o.showNetworkAddresses, 1);
  EXPECT_EQ(o.plainTransferCopies, 1);
  ResetAllGlobals();
  // Digits glued to -S are the account number, so the 0 of the bare form becomes 12.
  ASSERT_EQ(ParseCommandLine({"-S12"}), 1);
  EXPECT_EQ(Options().serverAccountArgument, 12);
}

TEST_F(CommandLine, UnknownLetterEndsSilentlyAndStrayWordsAreIgnored) {
  EXPECT_EQ(ParseCommandLine({"-Y"}), 0);
  // A dash with no letter behind it is treated like an unknown letter.
  EXPECT_EQ(ParseCommandLine({"-"}), 0);
  EXPECT_EQ(ParseCommandLine({"/q"}), 0);
  // Silent means without a message box. The line that does go to standard error is checked in
  // UnknownOptionIsNamedOnStandardError.
  EXPECT_TRUE(Prompter().Transcript().empty());
  ResetAllGlobals();
  // A word of blanks and a path that follows no option are skipped without ending the start, so -N
  // behind them is still read.
  EXPECT_EQ(ParseCommandLine({"   ", "/home/u/x.txt", "-N"}), 1);
  EXPECT_EQ(Options().multiUserDisabled, 1);
  // The slash form needs a closer look than its first letter: "/home/u/p.cfg" starts with the
  // letter of the host-name option -h and must still pass as a path, not as an option.
  EXPECT_TRUE(IsOptionWord("/k0"));
  EXPECT_FALSE(IsOptionWord("/home/u/p.cfg"));
}

// Shells and callers pass a value as the next word as often as glued to its letter.
TEST_F(CommandLine, AValueAsTheNextWordCountsAsTheGluedOne) {
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  // The -D and -G cases need real files, or the parse would return 0 and the ASSERT in the loop
  // would stop the test. kunde.cfg is not created, since -K accepts a path without looking for the
  // file.
  ASSERT_TRUE(WriteFileAtomic(Dir().File("brief.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomic(Dir().File("mein brief.txt"), "x"));
  ASSERT_TRUE(WriteFileAtomic(Dir().File("v.qzr"), "x"));
  struct Case {
    std::vector<std::string> glued, apart;
  } cases[] = {
      {{"-Dbrief.txt"}, {"-D", "brief.txt"}},
      {{"-Dmein", "brief.txt"}, {"-D", "mein", "brief.txt"}},
      {{"-Kkunde.cfg"}, {"-K", "kunde.cfg"}},
      {{"-K2"}, {"-K", "2"}},
      {{"-G1003;v.qzr"}, {"-G", "1003;v.qzr"}},
      {{"-P7", "-N"}, {"-P", "7", "-N"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glued.front());
    ResetAllGlobals();
    ASSERT_EQ(ParseCommandLine(c.glued), 1);
    // This has to be a copy. Options() hands out the one global record, which the next reset and
    // parse overwrite; with a reference the comparisons below would compare the record with
    // itself.
    const ProgramOptions glued = Options();
    ResetAllGlobals();
    ASSERT_EQ(ParseCommandLine(c.apart), 1);
    const ProgramOptions& apart = Options();
    EXPECT_EQ(apart.commandFilePath, glued.commandFilePath);
    EXPECT_EQ(apart.profileIndex, glued.profileIndex);
    EXPECT_EQ(apart.profilePathArgument, glued.profilePathArgument);
    EXPECT_EQ(apart.autoDocumentCustomerNumber, glued.autoDocumentCustomerNumber);
    EXPECT_EQ(apart.autoDocumentTemplatePath, glued.autoDocumentTemplatePath);
    EXPECT_EQ(apart.letterCommandArgument, glued.letterCommandArgument);
    EXPECT_EQ(apart.multiUserDisabled, glued.multiUserDisabled);
    EXPECT_TRUE(Prompter().Transcript().empty());
  }
  // The loop would also pass if both spellings lost the value, so the result of its last case is
  // compared with the literal 7 as well.
  EXPECT_EQ(Options().letterCommandArgument, "7");
  ResetAllGlobals();
  // The search for a value in the next word stops at an option: -P stays empty and -N keeps its
  // own meaning.
  ASSERT_EQ(ParseCommandLine({"-P", "-N"}), 1);
  EXPECT_EQ(Options().letterCommandArgument, "") << "an option is no value";
  EXPECT_EQ(Options().multiUserDisabled, 1);
}

TEST_F(CommandLine, UnknownOptionIsNamedOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    // The quotes are part of the expected text, so the word must be named exactly as typed: '/Q'
    // with its slash and capital letter, '--frobnicate' in full and not just its first letter.
    std::string named;
  } cases[] = {
      {{"-N", "-x"}, "'-x'"},
      {{"--frobnicate"}, "'--frobnicate'"},
      {{"/Q"}, "'/Q'"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParseCommandLine(c.args), 0);
    // GoogleTest keeps one capture of standard error at a time, so each round has to fetch and end
    // its own before the next one starts.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unbekannte Option " + c.named), std::string::npos) << err;
    EXPECT_TRUE(Prompter().Transcript().empty()) << "no message box";
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ParseCommandLine({"-h"}), 1) << "-h is the host-name option";
  EXPECT_EQ(Options().useHostName, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(CommandLine, HelpAndVersionAnswers) {
  // An empty optional means there is nothing to answer and the program starts normally. -h is
  // among the words because it must not be taken for help.
  EXPECT_FALSE(InformationAnswer({"-N", "-K0", "-h"}));
  // The request is found behind other options too, so its place in the word list does not matter.
  auto version = InformationAnswer({"-N", "--version"});
  ASSERT_TRUE(version);
  EXPECT_EQ(*version, "Kalvento 10.01a\n");
  auto help = InformationAnswer({"--help"});
  ASSERT_TRUE(help);
  // The two blanks put before each option tie the match to an indented help entry, not to a
  // mention within a sentence. The blank after entries such as "-E " makes sure that the letter is
  // listed without a value.
  for (const char* option : {"-C<n>", "-D<datei>", "-E ", "-F ", "-G<nr>;<vorlage>", "-H ", "-I<n>",
                             "-K<n>|<datei>", "-L ", "-N ", "-O ", "-P<wort>", "-S[<konto>]", "-T ",
                             "-V ", "--help", "--version"})
    EXPECT_NE(help->find(std::string("  ") + option), std::string::npos) << option;
}
