#pragma once

#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace kinora {

// Straight-line distance between the positions of a and b. Components far beyond the square
// root of double's range are scaled by a power of two first, so the squares neither overflow
// nor vanish.
double pointDistance(const PathVertex &a, const PathVertex &b);

// Sum of the legs' straight-line lengths, added in path order; 0 for fewer than two vertices.
double totalDistance(const PathDocument &document);

// The summary line: the total with 5 decimals right-aligned in 14 characters, " units traveled
// in ", the number of legs, " legs". A path of fewer than two vertices has 0 legs.
QString informationSummary(const PathDocument &document);

// "Leg Number k".
QString legLine(int leg);

// Number of value panels: the absolute differences of X, Y, Z, Pitch, Yaw, Roll and Scale, then
// the leg's length.
inline constexpr int LegValueCount = 8;
using LegValueTexts = std::array<QString, LegValueCount>;

// The value panels of the leg from a to b: each number with 4 decimals right-aligned in 12
// characters. Angles are plain differences of the stored numbers, without wrap at 360.
LegValueTexts legValues(const PathVertex &a, const PathVertex &b);

// Captions of Label1 ... Label8.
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

// Captions of the timing panels' labels: "Frames", "Seconds".
QString legTimingLabel(int index);

// Lets the information dialog reach a document for as long as it exists. The document window
// owns one beside its PathDocument, declared after it so that it goes first; the dialog keeps
// only a weak reference, which expires with the source.
class InfoPathSource
{
public:
    explicit InfoPathSource(const PathDocument &document)
        : m_document(&document, [](const PathDocument *) {})
    { }
    InfoPathSource(const InfoPathSource &) = delete;
    InfoPathSource &operator=(const InfoPathSource &) = delete;

    std::weak_ptr<const PathDocument> reference() const { return m_document; }

private:
    std::shared_ptr<const PathDocument> m_document; // does not own the document
};

// The contents of the information dialog PathInfoDialog ("VUE Information"), shown without blocking.
// InfoPath is the document that filled it last. The model reads that document only when a line
// is selected, by position and with a bounds check: a leg that no longer exists, or a document
// whose window has closed, gives empty value panels.
class PathInfoModel
{
public:
    QStringList lines; // ListBox1
    QString summary; // Panel2
    LegValueTexts values; // Panel3 ... Panel10
    int selectedLine = -1; // ListBox1's selection; -1 for none
    bool visible = false;
    // Frames and time below the panels above, at rate, the frames counted with frameOptions.
    QString framesLine; // below the summary
    LegTimingTexts timing; // below the value panels: the selected leg's frames and seconds
    FrameRate rate;
    FrameOptions frameOptions;

    // The document of the last Information command; null once its window has closed.
    const PathDocument *infoPath() const { return m_infoPath.lock().get(); }

    // The Information command of a document window: lists the document's legs, writes the
    // summary and shows the dialog. A dialog that was hidden selects line 0 (FormShow); one that
    // was already visible loses its selection and keeps its value texts.
    void mnuVDInfoClick(const InfoPathSource &source);
    void formShow();
    // The user selected line index: the values of leg index + 1 as they are now.
    void listBox1Click(int index);
    // OK: hides the dialog, which keeps its contents.
    void bitBtn1Click() { visible = false; }

private:
    std::weak_ptr<const PathDocument> m_infoPath;
};

} // namespace kinora
