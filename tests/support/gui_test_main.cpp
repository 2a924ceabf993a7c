#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Widget tests need no display: the offscreen platform is chosen unless the caller chose one.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
