#pragma once

#include "document/DocumentModel.h"
#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "editing/PathRetime.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kinora {

// Straight-line distance between the positions of a and b. Components far beyond the square
// root of double's range are scaled by a power of two first, so the squares neither overflow
// nor vanish.
double pointDistance(const PathVertex &a, const PathVertex &b);

// Sum of the legs' straight-line lengths, added in path order; 0 for fewer than two vertices.
double totalDistance(const PathDocument &document);
// The same of vertices read one after another, from the start.
double totalDistance(VertexSequence &vertices);

// The straight-line length of each leg, in path order (what totalDistance adds up).
std::vector<double> legLengths(const PathDocument &document);

// The summary line: the total with 5 decimals right-aligned in 14 characters, " units traveled
// in ", the number of legs, " legs". A path of fewer than two vertices has 0 legs.
QString informationSummary(const PathDocument &document);
// The same of a total and a number of legs.
QString informationSummary(double total, std::int64_t legs);

// "Leg Number k".
QString legLine(std::int64_t leg);

// Number of value panels: the absolute differences of X, Y, Z, Pitch, Yaw, Roll and Scale, then
// the leg's length.
inline constexpr int LegValueCount = 8;
using LegValueTexts = std::array<QString, LegValueCount>;

// The value panels of the leg from a to b: each number with 4 decimals right-aligned in 12
// characters. Angles are plain differences of the stored numbers, without wrap at 360.
LegValueTexts legValues(const PathVertex &a, const PathVertex &b);

// Captions of the value panels, in their order: "X Difference" ... "Total Distance".
QString legValueLabel(int index);

// Frames and time of the path as the export writes it and the game plays it at rate: the number
// of frames, " frames, ", the seconds they last with 2 decimals, " seconds at ", the frames per
// second with 2 decimals, " fps" (for example 182 frames, 11.25 seconds at 16.18 fps).
QString frameSummary(const PathDocument &document, const FrameRate &rate,
                     FrameOptions options = {});

// Number of timing panels below the value panels: the frames written for the leg, then the
// seconds they last.
inline constexpr int LegTimingCount = 2;
using LegTimingTexts = std::array<QString, LegTimingCount>;

// The timing panels of leg (from 1) of the document: the frame count right-aligned in 12
// characters, the seconds with 4 decimals right-aligned in 12. Throws "List index out of
// bounds" for a leg the document does not have.
LegTimingTexts legTiming(const PathDocument &document, int leg, const FrameRate &rate,
                         FrameOptions options = {});
// The same of the leg from a to b, after being the vertex that follows b (nullptr for the last).
LegTimingTexts legTiming(const PathVertex &a, const PathVertex &b, const PathVertex *after,
                         const FrameRate &rate, FrameOptions options = {});

// Captions of the timing panels' labels: "Frames", "Seconds".
QString legTimingLabel(int index);

// The contents of the information dialog ("VUE Information"), shown without blocking: one line
// per leg of the path whose Information command filled it last, the summary, and the value
// panels of the selected leg. The lines and the summary are taken when the dialog is filled; the
// panels read that document only when a line is selected, by position and with a bounds check,
// so a leg that no longer exists, or a document whose window has closed, gives empty panels.
class PathInfoModel
{
public:
    const QStringList &lines() const { return m_lines; }
    const QString &summary() const { return m_summary; }
    const LegValueTexts &values() const { return m_values; }
    // The selected line (that of leg selectedLine() + 1); -1 for none.
    int selectedLine() const { return m_selectedLine; }
    bool isVisible() const { return m_visible; }
    // Frames and time below the panels above, at rate(), the frames counted with frameOptions().
    const QString &framesLine() const { return m_framesLine; } // below the summary
    // Below the value panels: the selected leg's frames and seconds.
    const LegTimingTexts &timing() const { return m_timing; }
    // Beside them: the selected leg's length along the curve and its speed (see legMotion).
    const LegMotionTexts &motion() const { return m_motion; }
    const FrameRate &rate() const { return m_rate; }
    void setRate(const FrameRate &rate) { m_rate = rate; }
    FrameOptions frameOptions() const { return m_frameOptions; }
    void setFrameOptions(FrameOptions options) { m_frameOptions = options; }

    // The document of the last Information command; null once its window has closed.
    const PathDocument *infoPath() const { return m_infoPath ? &m_infoPath->document() : nullptr; }

    // The Information command of a document window: lists the document's legs, writes the
    // summary and shows the dialog. A dialog that was hidden selects line 0; one that was
    // already visible loses its selection and keeps its panels. Only a guarded pointer to
    // `model` is kept, which turns null when the window and its model go.
    void showFor(const DocumentModel &model);
    // Selects line `line`: the panels show leg line + 1 as it is now. A line that is not listed
    // throws "List index out of bounds".
    void selectLeg(int line);
    // The dialog was closed; it keeps its contents for the next Information command.
    void hide() { m_visible = false; }

private:
    QStringList m_lines;
    QString m_summary;
    LegValueTexts m_values;
    int m_selectedLine = -1;
    bool m_visible = false;
    QString m_framesLine;
    LegTimingTexts m_timing;
    LegMotionTexts m_motion;
    FrameRate m_rate;
    FrameOptions m_frameOptions;
    QPointer<const DocumentModel> m_infoPath;
};

} // namespace kinora
