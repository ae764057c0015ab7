#include "view/LineClip.h"

#include "common/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

double determinant(double a, double b, double c, double d)
{
    const double p = a * d;
    const double w = b * c;
    return (p - w) + (portable::productError(a, d) - portable::productError(b, c));
}

} // namespace

bool clipSegment(double &x1, double &y1, double &x2, double &y2, double xmin, double ymin,
                 double xmax, double ymax, double slack)
{
    // Powers of two scale exactly; scaled down, differences and products stay finite.
    const double largest = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)});
    const double s = largest > 0x1p500 ? 0x1p-600 : 1.0;
    const double px = x1 * s, py = y1 * s, qx = x2 * s, qy = y2 * s;
    const double a = qy - py;
    const double b = px - qx;
    const double c = determinant(px, qx, py, qy);
    if (a == 0.0 && b == 0.0)
        return false;

    // Points of the line on the box's edges, and the end points inside the box, that lie on the
    // segment (with slack for the rounding of the edge points).
    const double loX = std::min(x1, x2) - slack, hiX = std::max(x1, x2) + slack;
    const double loY = std::min(y1, y2) - slack, hiY = std::max(y1, y2) + slack;
    double cx[6], cy[6];
    int n = 0;
    const auto take = [&](double x, double y) {
        if (x >= xmin && x <= xmax && y >= ymin && y <= ymax && x >= loX && x <= hiX && y >= loY
            && y <= hiY) {
            cx[n] = x;
            cy[n] = y;
            ++n;
        }
    };
    take(x1, y1);
    take(x2, y2);
    if (b != 0.0)
        for (const double x : {xmin, xmax})
            take(x, (c - a * (x * s)) / b / s);
    if (a != 0.0)
        for (const double y : {ymin, ymax})
            take((c - b * (y * s)) / a / s, y);
    if (n == 0)
        return false;

    // The first and the last of them along the segment's direction.
    const bool alongX = std::abs(b) >= std::abs(a);
    const double dir = alongX ? (qx >= px ? 1.0 : -1.0) : (qy >= py ? 1.0 : -1.0);
    int first = 0, last = 0;
    for (int i = 1; i < n; ++i) {
        const double key = (alongX ? cx[i] : cy[i]) * dir;
        if (key < (alongX ? cx[first] : cy[first]) * dir)
            first = i;
        if (key > (alongX ? cx[last] : cy[last]) * dir)
            last = i;
    }
    x1 = cx[first];
    y1 = cy[first];
    x2 = cx[last];
    y2 = cy[last];
    return true;
}

} // namespace kinora
