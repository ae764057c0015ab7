#pragma once

#include "document/PathDocument.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// The vertices chosen together in a path: positions from 0, ascending, each once. It knows no
// document; the operations below check it against the path they are given. Every operation costs
// time linear in the path and the selection.
class VertexSelection
{
public:
    VertexSelection() = default;
    // Any positions, in any order and with repeats: kept sorted, each once.
    explicit VertexSelection(std::vector<int> indexes);

    static VertexSelection all(int count);
    // The vertices whose positions (one per vertex, in path order: where a view shows them) lie
    // in the box, its edges included; the box may be given with its corners either way round.
    static VertexSelection inBox(const std::vector<QPointF> &positions, const QRectF &box);
    // The same for the world's X-Z plane, as the top view shows the path.
    static VertexSelection inWorldBox(const PathDocument &document, double x1, double z1, double x2,
                                      double z2);

    const std::vector<int> &indexes() const { return m_indexes; }
    int size() const { return static_cast<int>(m_indexes.size()); }
    bool isEmpty() const { return m_indexes.empty(); }
    bool contains(int index) const;
    int first() const { return m_indexes.front(); }
    int last() const { return m_indexes.back(); }

    // Adds or takes out one vertex (Ctrl+click).
    void toggle(int index);
    void add(int index);
    // Each position within 0 ... count - 1; throws "List index out of bounds" otherwise.
    void check(int count) const;

    friend bool operator==(const VertexSelection &, const VertexSelection &) = default;

private:
    std::vector<int> m_indexes;
};

// The selected vertices, in path order.
std::vector<PathVertex> selectedVertices(const PathDocument &document,
                                         const VertexSelection &selection);

// Removes the selected vertices. The selected vertex becomes the one before the first removed
// (the first vertex when that was the first); 0 when none is left.
void deleteSelected(PathDocument &document, const VertexSelection &selection);

// Moves the selected vertices by the offsets.
void moveSelected(PathDocument &document, const VertexSelection &selection, double dx, double dy,
                  double dz);

// Changes each selected vertex as `change` says (a field typed while several are selected).
void changeSelected(PathDocument &document, const VertexSelection &selection,
                    const std::function<void(PathVertex &)> &change);

// Inserts vertices after position `after` (-1: before the first); returns their selection. The
// selected vertex becomes the last inserted. Throws "List index out of bounds" for a position
// outside -1 ... count - 1 and changes nothing then.
VertexSelection insertVerticesAfter(PathDocument &document, int after,
                                    const std::vector<PathVertex> &vertices);

// Copies of the selected vertices inserted after position `after` (as insertVerticesAfter), by
// default after the last of them; returns the copies' selection.
VertexSelection duplicateSelected(PathDocument &document, const VertexSelection &selection,
                                  std::optional<int> after = std::nullopt);

// The clipboard's text of the selected vertices: the path JSON that kinora-cli dump prints, its
// SelectedIndex the position of the document's selected vertex among them (0 when it is not
// selected).
std::string clipboardText(const PathDocument &document, const VertexSelection &selection);
// The vertices of a clipboard text (path JSON); throws kinora::Error with the place for text
// that is not one.
std::vector<PathVertex> clipboardVertices(std::string_view text);

// Splits the leg that leaves vertex `index` at its middle frame (frame Steps / 2): a new vertex
// after it takes that frame's position, orientation and scale and the leg's kind and flags, half
// the vertex's Bézier magnitude and the rest of the steps. The selected vertex becomes the new
// one; returns its position. Throws "List index out of bounds" for a vertex without a leg, and
// kinora::Error for a leg of fewer than 2 steps, which has no frame between its ends.
int insertVertexAtLegMiddle(PathDocument &document, int index);

} // namespace kinora
