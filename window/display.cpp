/*
 * Judges from the arguments and the environment alone, without opening a display, whether a
 * platform Qt would try can start. DisplayAvailable first settles whether X and Wayland have their
 * displays, then walks the platform list and stops at the first entry whose need is met.
 */
#include "window/display.hpp"

namespace quarnelle {
namespace {

// A variable set to the empty string counts as not set.
bool Set(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr && *value != '\0';
}

// The value after option (or "-" + option, as Qt takes both) among
// arguments; empty when it is not there.
std::string_view OptionValue(const std::vector<std::string_view>& arguments,
                             std::string_view option) {
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // "--platform" loses one dash here and so matches "-platform".
    if (argument.substr(0, 2) == "--") argument.remove_prefix(1);
    if (argument == option) return arguments[i + 1];
  }
  return {};
}

}  // namespace

bool DisplayAvailable(const std::vector<std::string_view>& arguments,
                      const EnvironmentLookup& environment) {
  const bool x = Set(environment, "DISPLAY") || !OptionValue(arguments, "-display").empty();
  const bool wayland = Set(environment, "WAYLAND_DISPLAY");
  std::string_view platforms = OptionValue(arguments, "-platform");
  if (platforms.empty() && Set(environment, "QT_QPA_PLATFORM")) {
    platforms = environment("QT_QPA_PLATFORM");
  }
  if (platforms.empty()) return x || wayland;
  while (!platforms.empty()) {
    // For "xcb:a;wayland" the first pass takes "xcb:a", cut to "xcb" below; the last entry has no
    // ";", so the list becomes empty and the loop ends.
    const size_t end = platforms.find(';');
    std::string_view platform = platforms.substr(0, end);
    platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb") {
      // Without X the loop goes on, since a later entry may still do.
      if (x) return true;
    } else if (platform.substr(0, 7) == "wayland") {
      if (wayland) return true;
    } else if (!platform.empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace quarnelle
