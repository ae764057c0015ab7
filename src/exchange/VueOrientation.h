#pragma once

#include "document/FrameSampler.h"

#include <array>
#include <cstdint>

namespace kinora {

// The nine matrix elements of a frame line as written, each with the number of decimals it was
// written with: what exporting a frame again must reproduce.
struct WrittenMatrix
{
    std::array<double, 9> values {};
    std::array<std::int8_t, 9> decimals {};
};

// True when value, written with `decimals` places as the export writes numbers, gives the same
// text as `written` (a value read from text of that many places): the sign of a zero included.
bool writesAs(double value, double written, int decimals);
// The same for all nine elements of transformMatrix(orientation).
bool writesAs(const FrameOrientation &orientation, const WrittenMatrix &written);
// The largest difference between an element of transformMatrix(orientation) and the written one.
double matrixDeviation(const FrameOrientation &orientation, const WrittenMatrix &written);

// The uniformly scaled rotation nearest to a matrix (row by row): rotation times scale, the
// rotation proper (determinant +1) and the scale negative when the matrix turns space inside out.
struct ScaledRotation
{
    std::array<double, 9> rotation {};
    double scale = 0.0;
};
ScaledRotation nearestScaledRotation(const std::array<double, 9> &matrix);

// Pitch, yaw and roll of a proper rotation as the export builds it (Rz(yaw) Ry(-roll)
// Rx(-pitch)), roll within -90 ... 90. At a roll of +-90 only the sum or difference of pitch and
// yaw shows: yaw is then `yawAtLock` and pitch takes the rest.
FrameOrientation anglesOfRotation(const std::array<double, 9> &rotation, double scale,
                                  double yawAtLock);

// The orientation a written matrix stands for, as the export would write it again.
struct OrientationFit
{
    FrameOrientation orientation;
    // Exporting the orientation gives the written elements at their decimals.
    bool reproduced = false;
    // All elements are zero (Scale 0): the angles are those given as the previous frame's.
    bool degenerate = false;
    // The largest difference of an element of the exported matrix from the written one.
    double deviation = 0.0;
    // Not reproduced only for the signs of zeros ("0" where every orientation writes "-0"): the
    // matrix is a rotation all the same.
    bool zeroSignsOnly = false;
};
OrientationFit fitOrientation(const WrittenMatrix &written, const FrameOrientation &previous);

// The same orientation with each value rounded to as few decimals as still reproduce the written
// matrix: the values a user typed, where the script's precision allows telling them.
FrameOrientation simplestOrientation(const FrameOrientation &orientation,
                                     const WrittenMatrix &written);

} // namespace kinora
