#include "window_size.hpp"

#include <gtest/gtest.h>

namespace pokira {
namespace {

TEST(WindowSize, FitsTheWorkAreaAndKeepsTheMinimumWhereItCan) {
  struct Case {
    WindowSize wanted, work_area, expected;
  };
  const WindowSize minimum{1100, 700};
  for (const auto& [wanted, work_area, expected] : {
           Case{{1600, 980}, {1920, 1040}, {1600, 980}},  // room enough
           Case{{1600, 980}, {1366, 728}, {1366, 728}},   // a laptop less its panel
           Case{{800, 500}, {1920, 1040}, {1100, 700}},   // a remembered size below the minimum
           Case{{1600, 980}, {1024, 600}, {1024, 600}},   // a screen smaller than the minimum
           Case{{1600, 980}, {0, 0}, {1600, 980}},        // no monitor known
       }) {
    EXPECT_EQ(fitted_window_size(wanted, minimum, work_area), expected) << work_area.width << "x" << work_area.height;
  }
}

TEST(WindowSize, ReadsOnlyWhatItWrites) {
  EXPECT_EQ(window_size_of(window_size_text({1366, 728})), (WindowSize{1366, 728}));
  EXPECT_EQ(window_size_of("1280x800\n"), (WindowSize{1280, 800}));
  for (const char* text : {"", "1280", "1280x", "x800", "-5x800", "1280x800x2", "12a0x800", "0x800", "99999x800"}) {
    EXPECT_EQ(window_size_of(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace pokira
