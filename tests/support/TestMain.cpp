#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>

#include "support/IsolatedEnvironment.h"

int main(int argc, char** argv) {
  // Before Qt: the application object reads the folders when it starts.
  kalvo::test::IsolatedEnvironment isolated;
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
