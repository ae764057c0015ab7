/*
 * Marks frames on the top view with small diagonal crosses, placed by the view's own scaling.
 */
#include "view/FrameMarks.h"

namespace kinora {

void drawTopViewFrameMarks(Canvas &canvas, const ViewState &view, std::uint32_t colour,
                           const std::vector<PathFrame> &frames)
{
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenWidth(1);
    canvas.setPenColour(colour);
    for (const PathFrame &f : frames) {
        const double fx = view.screenXExact(f.position.x);
        const double fy = view.screenYExact(f.position.z);
        // Negated so that a NaN is skipped too. It must precede the casts, since a far-off value
        // would not fit an int.
        if (!(fx >= -4 && fx <= view.surfaceWidth + 4 && fy >= -4 && fy <= view.surfaceHeight + 4))
            continue;
        const int x = static_cast<int>(fx);
        const int y = static_cast<int>(fy);
        canvas.moveTo(x - 3, y - 3);
        canvas.lineTo(x + 4, y + 4);
        canvas.moveTo(x + 3, y - 3);
        canvas.lineTo(x - 4, y + 4);
    }
}

} // namespace kinora
