/*
 * Checks DisplayAvailable with a table of program arguments and environment variables, each row
 * naming the answer expected. The variables come from a map in the row through a lookup function,
 * so the real environment plays no part in what the lookup returns.
 */
#include "window/display.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct DisplayCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::map<std::string, std::string> environment;
  bool available;
};

class DisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTest, IsJudgedAsQtWouldLookForIt) {
  const auto& environment = GetParam().environment;
  const auto lookup = [&environment](const char* name) -> const char* {
    // An unset variable gives nullptr and an empty one "", as getenv does. The pointer stays good
    // because the map belongs to the test's parameter.
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(DisplayAvailable(GetParam().arguments, lookup), GetParam().available);
}

// A platform argument outranks QT_QPA_PLATFORM. In a list such as "wayland;xcb" one usable
// platform is enough: with DISPLAY set, the second entry makes the answer true. What follows a
// colon are options of the platform, and offscreen needs no display. A -platform without its value
// names nothing, and the answer then rests on the variables, of which that row sets none.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayTest,
    ::testing::Values(
        DisplayCase{"NothingAtAll", {}, {}, false},
        DisplayCase{"XDisplay", {}, {{"DISPLAY", ":0"}}, true},
        DisplayCase{"WaylandDisplay", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        DisplayCase{"EmptyDisplayIsNone", {}, {{"DISPLAY", ""}}, false},
        DisplayCase{"XPlatformWithoutDisplay", {}, {{"QT_QPA_PLATFORM", "xcb"}}, false},
        DisplayCase{"XPlatformWithOnlyWayland",
                    {},
                    {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
                    false},
        DisplayCase{
            "XPlatformWithDisplayArgument", {"-display", ":1"}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
        DisplayCase{"WaylandPlatformWithOnlyX",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}},
                    false},
        DisplayCase{
            "WaylandThenX", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, true},
        DisplayCase{"OffscreenNeedsNone", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, true},
        DisplayCase{"OffscreenWithOptions",
                    {},
                    {{"QT_QPA_PLATFORM", "offscreen:configfile=/tmp/screen.json"}},
                    true},
        DisplayCase{"PlatformArgumentBeforeTheVariable",
                    {"-platform", "offscreen"},
                    {{"QT_QPA_PLATFORM", "xcb"}},
                    true},
        DisplayCase{"PlatformArgumentWithTwoDashes", {"--platform", "offscreen"}, {}, true},
        DisplayCase{"XPlatformArgumentWithoutDisplay",
                    {"-platform", "xcb"},
                    {{"QT_QPA_PLATFORM", "offscreen"}},
                    false},
        DisplayCase{"PlatformArgumentWithoutItsName", {"-platform"}, {}, false}),
    test::RowName());

}  // namespace
}  // namespace quarnelle
