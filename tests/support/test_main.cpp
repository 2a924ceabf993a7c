#include <gtest/gtest.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "locking_child.h"

int main(int argc, char** argv) {
  // A test program that starts itself again to hold a lock in another process (Windows).
  if (const int child = zunta::testing::RunLockingChild(argc, argv); child >= 0) return child;
#if defined(_WIN32)
  // The output byte for byte, so that the test list that CTest reads has no "\r" in its names.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
