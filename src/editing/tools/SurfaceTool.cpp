/*
 * Helpers the top view's tools share: text for the status bar, the yaw of a direction, and the
 * Ctrl release that moves the current vertex through a model edit.
 */
#include "editing/tools/SurfaceTool.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "common/Strings.h"

#include <cmath>

namespace kinora::tools {

namespace {

// Masking leaves out other modifiers, such as the keypad's, which would make the exact comparison
// with Ctrl fail.
constexpr Qt::KeyboardModifiers KeyModifierMask
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

QString twoDecimals(double value)
{
    return formatFixedQ(value, 2);
}

double yawToward(double dx, double dz, double from)
{
    const double angle = portable::atan2(dx, dz) * RadiansToDegrees;
    // A start that is not finite would spoil the sum below, so the plain angle is used.
    if (!std::isfinite(from))
        return angle;
    // The remainder lies within -180 to 180: from 350 towards 10 it is 20, giving 370.
    return from + std::remainder(angle - from, 360.0);
}

void moveSelectedOnCtrlRelease(const ToolContext &context, const PointerEvent &release)
{
    if (release.button != Qt::LeftButton
        || (release.modifiers & KeyModifierMask) != Qt::ControlModifier
        || (release.buttons & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton)
        return;
    if (context.document().isEmpty())
        return;
    const double worldX = context.view.screenToWorldX(release.x);
    const double worldZ = context.view.screenToWorldZ(release.y);
    const int current = context.model().currentIndex();
    const QString text = vertexStepText("Move Vertex", current);
    context.model().edit(text, [worldX, worldZ, current](PathDocument &document) {
        PathVertex &vertex = document.vertex(current);
        vertex.x = worldX;
        vertex.z = worldZ;
    });
}

} // namespace kinora::tools
