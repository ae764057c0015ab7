#pragma once

#include "document/PathDocument.h"
#include "editing/QuestionPrompt.h"
#include "editing/VertexPanel.h"

#include <QString>

#include <cstdint>

namespace kinora {

// Converts a drawing-surface pixel to world coordinates. The document window passes its view
// transform through this, so that editing needs nothing of the view itself.
class SurfaceToWorld
{
public:
    virtual ~SurfaceToWorld() = default;
    virtual double screenToWorldX(std::int32_t x) const = 0;
    virtual double screenToWorldZ(std::int32_t y) const = 0;
};

// The line that Add Vertex shows from the path's last vertex to the pointer while it waits for
// its click. The view converts the start to surface pixels, draws the line with the pen colour
// SLine and erases it again by drawing it a second time with the same pen.
struct AddVertexBand
{
    bool active = false; // AddMode is set and the path has a last vertex to start from
    double startX = 0.0; // world X of the last vertex
    double startZ = 0.0; // world Z of the last vertex
    std::int32_t pointerX = 0; // surface position of the pointer
    std::int32_t pointerY = 0;

    friend bool operator==(const AddVertexBand &, const AddVertexBand &) = default;
};

// Which items of the drawing surface's popup menu PopupMenu1 are enabled.
struct PopupEnabling
{
    bool popAdd = true;
    bool popRemove = true;
    bool popInsert = false;
};

inline constexpr const char *DeleteVertexQuestion
    = "Are you sure you want to delete the selected vertex?";
inline constexpr const char *PromptCaption = "Kinora";

// The one-vertex commands of a document window and its vertex editor panel. Each command that
// returns bool returns whether the drawing surface must be repainted; a repaint runs
// RefreshVertexPanel before the path is drawn. Errors are thrown as kinora::Error; a command
// that fails changes nothing.
//
// The widgets call the handlers only for the user's own actions: setting the slider, the radio
// group or the check box from the model must not call TrackBar1Change, VUEKindBoxClick or
// cbGradClick.
class VertexEditor
{
public:
    VertexEditor(PathDocument &document, QuestionPrompt &prompt);

    PathDocument &document() { return m_document; }
    const PathDocument &document() const { return m_document; }
    VertexPanel &panel() { return m_panel; }
    const VertexPanel &panel() const { return m_panel; }

    // Appends a vertex at a surface point (a click while AddMode is set, or Alt+Insert).
    bool appendVertexAtPoint(const SurfaceToWorld &view, std::int32_t x, std::int32_t y);
    // The same at a world position: Y, Pitch, Yaw and Roll copied from the last vertex (0 for
    // an empty path), Scale 1, Steps 100, BezierMagnitude 100, both flags false. The new vertex
    // is selected, AddMode is cleared and Modified set.
    bool appendVertexAtWorld(double worldX, double worldZ);

    // Add Vertex: sets AddMode (nothing while Ready is clear) and starts the rubber band at the
    // pointer position given. Returns whether the band's first segment must be drawn now; there
    // is none for an empty path, whose first click places vertex 0.
    bool popAddClick(std::int32_t lastMouseX, std::int32_t lastMouseY);
    // The band as it must be drawn now: it always starts at whatever vertex is last.
    AddVertexBand currentRubberBand() const;
    // The pointer moved while over the surface; returns the band as it was before, for erasing.
    AddVertexBand moveRubberBand(std::int32_t pointerX, std::int32_t pointerY);

    // Insert Vertex after the selected vertex s: X, Z, Pitch, Yaw and Roll halfway to vertex
    // s + 1, Y 0, BezierMagnitude 0, Scale 1, Steps 100. Without a vertex s + 1 it throws
    // "List index out of bounds" and changes nothing (its menu item is disabled then).
    bool popInsertClick();
    // Remove Vertex, after the question; the previous vertex becomes selected (vertex 0 stays
    // selected). Sets Modified. Does nothing, and asks nothing, on an empty path.
    bool popRemoveClick();
    PopupEnabling popupMenu1Popup() const;

    // The user moved the slider to position (clamped into the slider's range).
    bool trackBar1Change(int position);
    // The user chose a kind (0 straight, 1 Bézier) or clicked Gradiated. Both write the selected
    // vertex and set Modified; on an empty path only the control's state changes.
    bool vueKindBoxClick(int index);
    bool cbGradClick(bool checked);

    // A character typed into the grid: Enter (13) runs AcceptChanges and does not go into the
    // cell; other characters are the cell's own business.
    bool vertStringKeyPress(char16_t key);
    // Writes the grid's nine values into the selected vertex once all of them have converted.
    bool acceptChanges();
    // Discards unaccepted text in the grid: the panel shows the selected vertex as stored.
    bool undoChanges();

    void refreshVertexPanel();

private:
    void selectAndShow(int index);

    PathDocument &m_document;
    QuestionPrompt &m_prompt;
    VertexPanel m_panel;
    std::int32_t m_pointerX = 0;
    std::int32_t m_pointerY = 0;
};

} // namespace kinora
