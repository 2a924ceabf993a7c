#include "core/app/environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "core/files/folder_path.h"

namespace zunta {
namespace {

// Twips per pixel follow the screen's density; nonsense densities do not size windows by zero.
TEST(EnvironmentTest, TwipsPerPixelFromDotsPerInch) {
  EXPECT_FLOAT_EQ(TwipsPerPixel(96), 15.0f);
  EXPECT_FLOAT_EQ(TwipsPerPixel(120), 12.0f);
  EXPECT_FLOAT_EQ(TwipsPerPixel(144), 10.0f);
  EXPECT_FLOAT_EQ(TwipsPerPixel(72), 20.0f);
  for (const double bad : {0.0, -96.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
    EXPECT_FLOAT_EQ(TwipsPerPixel(bad), 15.0f) << bad;
  }
}

// The program folder ends in exactly one separator, also at the root.
TEST(EnvironmentTest, FolderOfExecutable) {
  EXPECT_EQ(FolderOfExecutable("/opt/zunta/zunta"), "/opt/zunta/");
  EXPECT_EQ(FolderOfExecutable("/zunta"), "/");
  EXPECT_EQ(FolderOfExecutable("/opt//zunta"), "/opt/");
  EXPECT_EQ(FolderOfExecutable("zunta"), "");
  EXPECT_EQ(FolderOfExecutable(""), "");
}

// The probe finds the running program's folder and puts the game library below it.
TEST(EnvironmentTest, ProbeFindsTheRunningProgram) {
  const Environment environment = ProbeEnvironment(120, 96);
  const std::string& folder = environment.AppFolder;
  ASSERT_GE(folder.size(), 2u);
  EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
  EXPECT_EQ(folder.back(), kFolderSeparator);
  EXPECT_NE(folder[folder.size() - 2], kFolderSeparator);
#if defined(_WIN32)
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "app_tests.exe"));
#else
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "app_tests"));
#endif
  EXPECT_EQ(environment.DataFolder, folder + "Data" + kFolderSeparator);
  EXPECT_FLOAT_EQ(environment.TwipsPerPixelX, 12.0f);
  EXPECT_FLOAT_EQ(environment.TwipsPerPixelY, 15.0f);
}

}  // namespace
}  // namespace zunta
