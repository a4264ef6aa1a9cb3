#include <clocale>
#include <gtest/gtest.h>

#include "support/IsolatedEnvironment.h"

#ifdef KALVO_GUI_APPLICATION
#include <QGuiApplication>
#include <cstdlib>
using Application = QGuiApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
  // Before Qt: the application object reads the folders when it starts.
  kalvo::test::IsolatedEnvironment isolated;
#ifdef KALVO_GUI_APPLICATION
  // The test list is read at build time, where there may be no display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
  Application app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
