/*
 * Runs the widget tests under one QApplication, in an isolated environment and offscreen unless a
 * platform is chosen.
 */
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/IsolatedEnvironment.h"

#ifdef KALVO_REGISTER_COMMANDS
#include "app/ui/frame/CommandRegistration.h"
#endif

int main(int argc, char** argv) {
  // Before Qt: the application object reads the folders when it starts.
  kalvo::test::IsolatedEnvironment isolated;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // After the application object, because on Unix Qt sets the locale from the environment when it
  // starts.
  std::setlocale(LC_NUMERIC, "C");
#ifdef KALVO_REGISTER_COMMANDS
  kalvo::RegisterUiCommands();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
