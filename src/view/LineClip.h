#pragma once

namespace kinora {

// Clips the segment to [xmin, xmax] x [ymin, ymax]; false when nothing is left. The line is held
// as a * x + b * y = c with c from an accurate determinant, so the part near the box comes out
// right to a small fraction of a pixel however far away the end points lie; a parametric clip
// would lose that part to rounding. The clipped points keep the segment's direction. `slack` is
// how far beyond the segment's own bounds a point found on an edge may lie (its rounding).
bool clipSegment(double &x1, double &y1, double &x2, double &y2, double xmin, double ymin,
                 double xmax, double ymax, double slack);

} // namespace kinora
