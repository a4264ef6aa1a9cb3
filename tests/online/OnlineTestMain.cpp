/*
 * Runs the tests under one QApplication, offscreen unless QT_QPA_PLATFORM is set.
 */
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/ui/frame/CommandRegistration.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt WebEngine needs this before QApplication exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  // Must follow QApplication, whose constructor adopts the environment's locale, perhaps with
  // decimal commas.
  std::setlocale(LC_NUMERIC, "C");
  kalvo::RegisterUiCommands();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
