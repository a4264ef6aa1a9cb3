#include <clocale>
#include <gtest/gtest.h>

#include "support/IsolatedEnvironment.h"

#ifdef KALVO_GUI_APPLICATION
#include <QGuiApplication>
using Application = QGuiApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

int main(int argc, char** argv) {
  // Before Qt: the application object reads the folders when it starts.
  kalvo::test::IsolatedEnvironment isolated;
  Application app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
