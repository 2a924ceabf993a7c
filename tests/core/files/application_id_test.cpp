#include "core/files/application_id.h"

#include <gtest/gtest.h>

#include <string>

namespace zunta {
namespace {

// Identifiers are 32 upper-case hexadecimal digits, unique, and carry the version-4 GUID marks.
TEST(ApplicationIdTest, FreshUpperCaseHexDigits) {
  const std::string first = NewApplicationId();
  const std::string second = NewApplicationId();
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    ASSERT_EQ(id.size(), 32u) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
    EXPECT_EQ(id[12], '4') << id;                                          // version
    EXPECT_NE(std::string("89AB").find(id[16]), std::string::npos) << id;  // variant
  }
}

}  // namespace
}  // namespace zunta
