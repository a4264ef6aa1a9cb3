// kalvo_render_document: the test entry of the document page renderer. Loads a profile and a
// stored document file and renders the document into a PDF, as the output routine would.
//   kalvo_render_document PROFILE DOCUMENT OUTPUT.pdf [--slip] [--duplex] [--mode N]
//                         [--letterservice]
// Prints the pages drawn and what each page reported; messages go to standard error.
#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileLoading.h"
#include "documents/DocumentRecord.h"
#include "platform/Files.h"
#include "render/entry/DocumentFile.h"
#include "render/entry/DocumentPdf.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: kalvo_render_document PROFILE DOCUMENT OUTPUT.pdf [--slip] [--duplex] "
                 "[--mode N] [--letterservice]\n");
    return 2;
  }
  auto prompter = std::make_shared<kalvo::ScriptedPrompter>();
  prompter->SetEcho(true);
  kalvo::SetPrompter(prompter);

  int slip = 0, duplex = 0, mode = 0, letterService = 0;
  for (int i = 4; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--slip")) slip = 1;
    else if (!std::strcmp(argv[i], "--duplex")) duplex = 1;
    else if (!std::strcmp(argv[i], "--letterservice")) letterService = 1;
    else if (!std::strcmp(argv[i], "--mode") && i + 1 < argc) mode = std::atoi(argv[++i]);
  }
  // The profile's folder is the data folder: logo, marks and glyph bitmaps are found there.
  const std::string profile = std::filesystem::absolute(argv[1]).string();
  kalvo::Paths().dataFolder = kalvo::FolderPart(profile);
  const auto tell = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  if (!kalvo::LoadConfiguration(profile, tell)) {
    std::fprintf(stderr, "kalvo_render_document: cannot load the profile %s\n", argv[1]);
    return 1;
  }
  kalvo::DocumentRecord document;
  std::string error;
  if (!kalvo::LoadDocumentFile(argv[2], document, error)) {
    std::fprintf(stderr, "kalvo_render_document: %s\n", error.c_str());
    return 1;
  }
  kalvo::State().duplexPrinting = duplex;
  const kalvo::PageContext context{.mode = mode, .letterService = letterService != 0};
  kalvo::RenderRun run =
      kalvo::RenderDocumentToPdf(std::filesystem::absolute(argv[3]).string(), document, slip,
                                 context);
  std::printf("pages %d results", run.pages);
  for (int r : run.results) std::printf(" %d", r);
  std::printf("\n");
  return 0;
}
