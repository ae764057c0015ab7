#pragma once

#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kinora {

class PathDocument;

// The vertices chosen together in a path, and the current one among them: the vertex clicked
// last, which the vertex panel edits. The chosen positions count from 0, ascending, each once.
// The current vertex is a position of the path while it has vertices; with none it is 0 (a new
// or cleared path) or -1 (a file without vertices was read), as the files store it. A selection
// knows no document: whoever holds one checks it against the path (DocumentModel keeps its own
// fitted to its path). Every operation costs time linear in the selection at most.
class VertexSelection
{
public:
    VertexSelection() = default;
    // Any positions, in any order and with repeats: kept sorted, each once. The current vertex
    // is 0.
    explicit VertexSelection(std::vector<int> indexes);

    // Vertex `index` alone, current.
    static VertexSelection single(int index);
    // Every vertex of a path of `count`; the current one is `current`.
    static VertexSelection all(int count, int current = 0);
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

    int current() const { return m_current; }
    void setCurrent(int index) { m_current = index; }
    // Vertex `index` alone, current, as single() gives it (in the storage held already).
    void selectOnly(int index);

    // Adds or takes out one vertex (Ctrl+click).
    void toggle(int index);
    void add(int index);
    // Each position within 0 ... count - 1; throws "List index out of bounds" otherwise.
    void check(int count) const;
    // Keeps to a path of `count` vertices: positions past its end go, the current vertex is
    // clamped into it (0 for an empty path, unless it is -1), and a path with vertices has at
    // least the current one chosen.
    void fitTo(int count);

    // The memory the positions take beyond the object.
    std::size_t heapBytes() const { return m_indexes.capacity() * sizeof(int); }

    friend bool operator==(const VertexSelection &, const VertexSelection &) = default;

private:
    std::vector<int> m_indexes;
    std::int32_t m_current = 0;
};

// A selection as an undo step or an edit keeps it to restore it: the current vertex alone when
// it is all that is chosen (as after a click), which takes no memory beyond the object, else the
// whole selection.
class KeptSelection
{
public:
    KeptSelection() = default;
    explicit KeptSelection(const VertexSelection &selection);

    bool keeps(const VertexSelection &selection) const;
    // `selection` becomes the one kept (in the storage it holds already).
    void restore(VertexSelection &selection) const;
    std::size_t heapBytes() const { return m_whole.heapBytes(); }

private:
    bool m_currentAlone = true;
    std::int32_t m_current = 0;
    VertexSelection m_whole; // unless m_currentAlone
};

} // namespace kinora
