#pragma once

#include "common/QuestionPrompt.h"
#include "document/DocumentModel.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "editing/VertexPanel.h"
#include "view/PathRenderer.h"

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

// The undo text of a step on vertex `index`: "Move Vertex 3" names index 2, as the counter of
// the panel counts.
QString vertexStepText(const char *what, int index);
// The undo text of a step on the selected vertices: vertexStepText(one, current) while one vertex
// is chosen, else "<several> (N)" ("Move Vertices (3)").
QString selectionStepText(const char *one, const char *several, const VertexSelection &selection);

inline constexpr const char *DeleteVertexQuestion
    = "Are you sure you want to delete the selected vertex?";
inline constexpr const char *PromptCaption = "Kinora";

// The one-vertex commands of a document window and its vertex editor panel. Every change goes
// through the window's DocumentModel, whose signals make the views show it. The panel model
// shows the current vertex: the editor refreshes it on each change of the vertices or the
// selection, and panel() does so first when the model has changed since, so that whoever hears
// of a change, connected before the editor or after, finds it up to date. Errors are thrown as
// kinora::Error; a command that fails changes nothing.
//
// The widgets call the handlers only for the user's own actions: setting the slider, the radio
// group or the check box from the model must not call selectVertex, setLegKind or
// setLegGradiated.
class VertexEditor
{
public:
    VertexEditor(DocumentModel &model, QuestionPrompt &prompt);
    ~VertexEditor();
    VertexEditor(const VertexEditor &) = delete;
    VertexEditor &operator=(const VertexEditor &) = delete;

    DocumentModel &model() { return m_model; }
    const PathDocument &document() const { return m_model.document(); }
    VertexPanel &panel();
    const VertexPanel &panel() const;

    // Appends a vertex at a surface point (a click while addMode is set, or Alt+Insert).
    void appendVertexAtPoint(const SurfaceToWorld &view, std::int32_t x, std::int32_t y);
    // The same at a world position: Y, Pitch, Yaw and Roll copied from the last vertex (0 for
    // an empty path), Scale 1, Steps 100, bezierMagnitude 100, both flags false. The new vertex
    // is selected; Add Vertex stays on (Esc, Enter or a right click on the surface ends it).
    void appendVertexAtWorld(double worldX, double worldZ);

    // Add Vertex: sets addMode and starts the rubber band
    // at the pointer position given. An empty path shows no band: its first click places vertex 0.
    void startAddingVertex(std::int32_t lastMouseX, std::int32_t lastMouseY);
    // The band as it must be drawn now (active while addMode is set and the path has a last
    // vertex); it always starts at whatever vertex is last.
    RubberBand currentRubberBand() const;
    // The pointer moved while over the surface.
    void moveRubberBand(std::int32_t pointerX, std::int32_t pointerY);

    // Insert Vertex: splits the leg that leaves the current vertex at its middle frame (see
    // insertVertexAtLegMiddle), the new vertex selected; Add Vertex ends. Without a following
    // vertex it throws "List index out of bounds", for a leg of fewer than 2 steps a
    // kinora::Error, and changes nothing (its menu items are disabled then).
    void insertVertexAfterSelection();
    // Remove Vertex, after the question, of the selected vertices (as one step); the vertex
    // before the first removed becomes selected (vertex 0 stays selected). Does nothing, and asks
    // nothing, on an empty path.
    void removeSelectedVertex();
    // Whether Insert Vertex has a leg after the current vertex with a frame between its ends to
    // split it at (its menu items are enabled by it when their menu opens).
    bool canInsertAfterSelection() const;

    // The user moved the slider to position (clamped into the slider's range).
    void selectVertex(int position);
    // The user chose a leg kind or clicked Gradiated. Both write every selected vertex (one
    // step); on an empty path only the control's state changes.
    void setLegKind(LegKind kind);
    void setLegGradiated(bool gradiated);

    // A character typed into the grid: Enter (13) applies the grid's values and does not go into
    // the cell; other characters are the cell's own business.
    void handleGridKey(char16_t key);
    // Writes the grid's nine values into the current vertex once all of them have converted;
    // while several vertices are selected, the fields whose text differs from the current vertex
    // as stored (those typed) go into every selected vertex too, as one step. Text typed and not
    // yet applied is applied so also when another vertex gets selected.
    void applyVertexEdits();
    // Whether a cell's text differs from the current vertex as stored.
    bool hasPendingEdits() const;
    // Discards unapplied text in the grid: the panel shows the current vertex as stored.
    void revertVertexEdits();

    // Shows the current vertex as stored, whatever the panel held.
    void refreshVertexPanel();

private:
    DocumentModel &m_model;
    QuestionPrompt &m_prompt;
    // Up to date while m_shownRevision is the model's revision.
    mutable VertexPanel m_panel;
    mutable std::uint64_t m_shownRevision = ~std::uint64_t(0);
    QMetaObject::Connection m_listening[2];
    std::int32_t m_pointerX = 0;
    std::int32_t m_pointerY = 0;
};

} // namespace kinora
