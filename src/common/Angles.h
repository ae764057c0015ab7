#pragma once

#include <numbers>

namespace kinora {

// The one conversion between the degrees that files and dialogs use and the radians of the
// trigonometric functions.
constexpr double DegreesToRadians = std::numbers::pi / 180.0;
constexpr double RadiansToDegrees = 180.0 / std::numbers::pi;

static_assert(DegreesToRadians == 0.017453292519943295);

} // namespace kinora
