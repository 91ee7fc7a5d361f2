// Whether the window can be given a display, judged before the window
// toolkit starts: Qt ends the program when the platform it is asked for
// finds no display, and the window program says so itself in a sentence.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace quarnelle {

// The variables of the environment, by name; null for one that is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// Whether a display can be had for the platforms Qt would try: the one
// named by "-platform NAME" among arguments (the program's, without its
// name), else those of QT_QPA_PLATFORM (a list separated by ";", each
// maybe followed by ":" and options), else Qt's default. The X platform
// (xcb) needs DISPLAY or "-display NAME", Wayland's WAYLAND_DISPLAY, the
// default either; any other platform (the tests' offscreen, a frame
// buffer) needs none.
bool DisplayAvailable(const std::vector<std::string_view>& arguments,
                      const EnvironmentLookup& environment);

}  // namespace quarnelle
