// Printer settings: the two-block file per workstation and role, what a damaged file gives,
// the application's printer switched for one job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "PrintingTestSupport.h"
#include "platform/Files.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PrinterRoles.h"
#include "printing/PrinterSettingsFile.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

class PrinterSettings : public PrintingTest {};

// Makes options that differ for each seed, since copies and paperSource follow it directly; a role
// that read another role's file would not compare equal. Seed 3, for example, gives A3 with
// orientation 2, duplex 1, 4 copies, resolution 0 and paper source 3.
PrinterOptions OptionsFor(const std::string& device, int seed) {
  PrinterOptions o;
  o.deviceName = device;
  o.paperKey = seed % 2 ? "A3" : "A4";
  o.paperWidthMm = seed % 2 ? 297.0 : 210.0;
  o.paperHeightMm = seed % 2 ? 420.0 : 297.0;
  o.orientation = seed % 2 + 1;
  o.duplex = seed % 3 + 1;
  o.copies = seed + 1;
  o.collate = seed % 2;
  o.color = 2 - seed % 2;
  o.resolution = 300 * (seed % 3);
  o.paperSource = seed;
  return o;
}

// Lowest byte first, as the file stores its sizes: 400 is 0x190 and becomes the bytes 90 01 00 00.
std::string Le32(uint32_t v) {
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A directory iterator promises no order, hence the sort. It goes by bytes, so "PC01.xxA" comes
// before "PC01.xxd". Folders such as "jobs" are left out.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(PrinterSettings, EveryRoleRoundTripsThroughItsOwnFile) {
  // In the order of kPrinterRoles, because seed is both the index into this list and the source of
  // the options. A role added or moved there needs the same change here.
  const std::vector<std::string> expected = {"PC01.xxZ", "PC01.xxY", "PC01.xxX",
                                             "PC01.xxW", "PC01.xxU", "PC01.xxT"};
  int seed = 0;
  for (const PrinterRole& role : kPrinterRoles) {
    SCOPED_TRACE(role.role);
    EXPECT_EQ(FileNamePart(PrinterSettingsFilePath(role)), expected[size_t(seed)]);
    CPrinterSettings saved;
    PrinterSettingsBlocks blocks;
    // Device and queue get different texts, so that a mix-up shows: GetPrinterName comes from the
    // options block, QueueName from the second one. The blank and the umlaut have to survive the
    // file too.
    blocks.options = OptionsFor("Drucker Büro " + std::to_string(role.role), seed);
    blocks.queueName = "Buero_Laser_" + std::to_string(role.role);
    saved.SetBlocks(blocks);
    EXPECT_EQ(saved.Save(PrinterSettingsFilePath(role)), 0);

    CPrinterSettings loaded;
    EXPECT_EQ(loaded.Load(PrinterSettingsFilePath(role)), 0);
    EXPECT_EQ(loaded.Blocks(), blocks);
    EXPECT_EQ(loaded.GetPrinterName(), "Drucker Büro " + std::to_string(role.role));
    EXPECT_EQ(loaded.GetNameCopy(), loaded.GetPrinterName());
    EXPECT_EQ(loaded.QueueName(), "Buero_Laser_" + std::to_string(role.role));
    EXPECT_EQ(loaded.FileName(), PrinterSettingsFilePath(role));
    ++seed;
  }
  // The loaded set of the main window takes each role from its file.
  LoadedPrinterSet set;
  // Reads the files the loop has just written. Role 2 was saved with seed 1, which is odd and
  // therefore means A3.
  LoadRoleSettings(set.settings);
  EXPECT_EQ(set.ForRole(7).QueueName(), "Buero_Laser_7");
  EXPECT_EQ(set.ForRole(2).Blocks().options->paperKey, "A3");
}

TEST_F(PrinterSettings, FileIsTwoSizePrefixedBlocks) {
  PrinterSettingsBlocks blocks;
  blocks.options = PrinterOptions();
  blocks.options->deviceName = "Standard";
  blocks.queueName = "Standard";
  std::string bytes = EncodePrinterSettingsFile(blocks);
  std::string first = SerializePrinterOptions(*blocks.options);
  // The layout byte for byte: size, options text, size, queue name. The 8 is the length of
  // "Standard", with no closing zero counted.
  EXPECT_EQ(bytes, Le32(uint32_t(first.size())) + first + Le32(8) + "Standard");
  EXPECT_EQ(first.rfind("KalventoDrucker 1\nDevice=Standard\nPaper=A4\n", 0), 0u) << first;
  // Missing blocks are written with size 0.
  EXPECT_EQ(EncodePrinterSettingsFile({}), std::string(8, '\0'));
  // Eight zero bytes are a valid file without blocks, unlike the damaged ones below. Settings
  // given these blocks name no printer at all and do not fall back on the default.
  std::optional<PrinterSettingsBlocks> none = DecodePrinterSettingsFile(std::string(8, '\0'));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->options);
  EXPECT_FALSE(none->queueName);
  CPrinterSettings empty;
  empty.SetBlocks(*none);
  EXPECT_EQ(empty.GetPrinterName(), "printer not set...");
}

// The files come from a folder other workstations write to: a file whose sizes do not add up,
// or whose blocks are not ours, is no printer setting and the role stays on the default printer.
TEST_F(PrinterSettings, DamagedOrForeignFileMeansTheDefaultPrinter) {
  std::string good = SerializePrinterOptions(PrinterOptions());
  // The header line and the size are right, so only the value itself can get this block refused.
  std::string bad = "KalventoDrucker 1\nCopies=-4\n";
  // Each entry breaks one rule of the layout. With the huge first size, adding the 4 bytes of the
  // size field in 32 bits would wrap round to 3 and look small enough. The DEVMODE text needs its
  // explicit length of 6, or it would end at the first zero byte.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"shorter than the sizes", Le32(3)},
      {"first block beyond the end", Le32(5000) + good},
      {"huge first size", Le32(0xFFFFFFFFu) + good + Le32(0)},
      {"second block beyond the end", Le32(uint32_t(good.size())) + good + Le32(400) + "Q"},
      {"bytes after the second block", Le32(uint32_t(good.size())) + good + Le32(1) + "QX"},
      {"no second size", Le32(uint32_t(good.size())) + good},
      {"a Windows DEVMODE", Le32(6) + std::string("HP\0\0\1\4", 6) + Le32(0)},
      {"a bad value", Le32(uint32_t(bad.size())) + bad + Le32(0)},
      {"control character in the queue", Le32(0) + Le32(3) + "a\nb"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteBytes(Dir().File("PC01.xxZ"), bytes);
    EXPECT_FALSE(DecodePrinterSettingsFile(bytes));
    CPrinterSettings printer;
    // Load reports the error and still leaves usable settings behind: the printer is the system's
    // default, not empty and not half read. A missing file differs only in its code, ENOENT.
    EXPECT_EQ(printer.Load(Dir().File("PC01.xxZ")), EINVAL);
    EXPECT_EQ(printer.GetPrinterName(), "Standard");
    EXPECT_EQ(printer.QueueName(), "Standard");
  }
  CPrinterSettings missing;
  EXPECT_EQ(missing.Load(Dir().File("PC01.xxQ")), ENOENT);
  EXPECT_EQ(missing.QueueName(), "Standard");
  // Without a system printer there is nothing to fall back on.
  Backend().SetPrinters({});
  CPrinterSettings nothing;
  EXPECT_EQ(nothing.Load(Dir().File("PC01.xxQ")), ENOENT);
  EXPECT_EQ(nothing.GetPrinterName(), "printer not set...");
}

TEST_F(PrinterSettings, ResetDeletesTheSixFilesOfThisWorkstationOnly) {
  // The content is no valid setting, which does not matter: the reset goes by file name and does
  // not need to read the files.
  for (const PrinterRole& role : kPrinterRoles) WriteBytes(PrinterSettingsFilePath(role), "x");
  // Near misses that must stay: other endings of this workstation, a role file of another
  // workstation, and a role file name with something after it.
  for (const char* other : {"PC01.xx1", "PC01.xxd", "PC01.xxA", "PC02.xxZ", "PC01.xxZ.bak"})
    WriteBytes(Dir().File(other), "x");
  EXPECT_EQ(ResetPrinterSettingsFiles(), 6);
  EXPECT_EQ(FilesIn(Dir().Path()), (std::vector<std::string>{"PC01.xx1", "PC01.xxA", "PC01.xxZ.bak",
                                                             "PC01.xxd", "PC02.xxZ"}));
  // The result is the number of files deleted, so a second run with nothing left gives 0 and is no
  // error.
  EXPECT_EQ(ResetPrinterSettingsFiles(), 0);
}

TEST_F(PrinterSettings, ApplicationPrinterComesBackOnEveryWayOut) {
  CPrinterSettings forms;
  PrinterSettingsBlocks blocks;
  blocks.options = PrinterOptions();
  blocks.options->deviceName = "Formulare";
  blocks.queueName = "Formulare";
  forms.SetBlocks(blocks);

  // Shows which printer is current by starting a job on it. The job ends when the lambda returns,
  // so each call adds one entry to the backend's list, counted at the end of the test.
  auto queueOfNextJob = [] {
    std::unique_ptr<PrintJob> job = StartApplicationPrinterJob("Probe");
    return job ? job->QueueName() : std::string("-");
  };
  EXPECT_EQ(queueOfNextJob(), "Standard");
  // The exception leaves the block past the guard, whose destructor has to put the previous
  // printer back.
  try {
    CurrentPrinterGuard guard(forms);
    EXPECT_EQ(queueOfNextJob(), "Formulare");
    EXPECT_TRUE(forms.IsApplicationPrinter());
    // A second switch of the same printer keeps what the first remembered.
    forms.SetThisPrinterAsDefault();
    throw std::runtime_error("Abbruch");
  } catch (const std::runtime_error&) {
  }
  // If the second switch had remembered the printer then current, which was forms itself, the
  // restore would have ended at "Formulare" again.
  EXPECT_FALSE(forms.IsApplicationPrinter());
  EXPECT_FALSE(SelectedApplicationPrinter());
  EXPECT_EQ(queueOfNextJob(), "Standard");

  // Nested: printer 1 after printer 2, as the follow pages move; each restore goes one back.
  CPrinterSettings first;
  first.SetBlocks({PrinterOptions{.deviceName = "Buero_Laser"}, std::string("Buero_Laser")});
  {
    // Guards go in reverse order: leaving the inner block returns to forms, leaving the outer one
    // to the system's default printer.
    CurrentPrinterGuard outer(forms);
    {
      CurrentPrinterGuard inner(first);
      EXPECT_EQ(queueOfNextJob(), "Buero_Laser");
    }
    EXPECT_EQ(queueOfNextJob(), "Formulare");
  }
  EXPECT_EQ(queueOfNextJob(), "Standard");

  // Settings that go while selected put the previous printer back.
  {
    // No guard here: the destructor of the settings has to undo the selection itself, or the
    // application would go on with a printer whose settings are gone.
    auto temporary = std::make_unique<CPrinterSettings>();
    temporary->SetBlocks({PrinterOptions{.deviceName = "Fax"}, std::string("Fax")});
    temporary->SetThisPrinterAsDefault();
    EXPECT_EQ(queueOfNextJob(), "Fax");
  }
  EXPECT_EQ(queueOfNextJob(), "Standard");
  // One entry for each of the eight calls of queueOfNextJob; a new call above changes this number.
  EXPECT_EQ(Backend().Jobs().size(), 8u);
}

TEST_F(PrinterSettings, PrintDialogResultIsKeptOnlyOnOk) {
  CPrinterSettings printer;
  printer.CopyDefaultPrinter();
  int asked = 0;
  std::optional<PrinterSettingsBlocks> answer;
  // The runner holds answer by reference, so setting it later changes what the next dialog
  // returns; while empty it stands for a cancelled dialog. Both calls are shown "Standard", as the
  // cancelled one changed nothing.
  SetPrintDialogRunner([&](const PrinterSettingsBlocks& shown, QObject*) {
    ++asked;
    EXPECT_EQ(shown.queueName, std::optional<std::string>("Standard"));
    return answer;
  });
  EXPECT_EQ(printer.PrinterSetup(nullptr), "Standard");  // cancelled
  answer =
      PrinterSettingsBlocks{PrinterOptions{.deviceName = "Etiketten"}, std::string("Etiketten")};
  EXPECT_EQ(printer.PrinterSetup(nullptr), "Etiketten");
  EXPECT_EQ(printer.QueueName(), "Etiketten");
  EXPECT_EQ(asked, 2);
  // Takes away the runner, which refers to local variables of this test and must not outlive them.
  // Without one, PrinterSetup keeps the printer as it is and returns its name.
  SetPrintDialogRunner(nullptr);
  EXPECT_EQ(printer.PrinterSetup(nullptr), "Etiketten");
}
