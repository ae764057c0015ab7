#pragma once

#include "document/PathVertex.h"

#include <cstdint>
#include <vector>

namespace kinora {

// A path's vertices read one after another, from the first, as often as needed: the vertex list
// of a document, or a file read piece by piece so that a path of any length takes bounded
// memory.
class VertexSequence
{
public:
    virtual ~VertexSequence() = default;

    // The number of vertices.
    virtual std::int64_t count() const = 0;
    // Starts again at the first vertex.
    virtual void rewind() = 0;
    // The next vertex; false after the last.
    virtual bool next(PathVertex &vertex) = 0;
};

// The vertices of a list (which must outlive it).
class VertexListSequence final : public VertexSequence
{
public:
    explicit VertexListSequence(const std::vector<PathVertex> &vertices)
        : m_vertices(vertices)
    { }
    VertexListSequence(std::vector<PathVertex> &&) = delete; // it keeps a reference

    std::int64_t count() const override { return std::int64_t(m_vertices.size()); }
    void rewind() override { m_next = 0; }
    bool next(PathVertex &vertex) override
    {
        if (m_next >= m_vertices.size())
            return false;
        vertex = m_vertices[m_next++];
        return true;
    }

private:
    const std::vector<PathVertex> &m_vertices;
    std::size_t m_next = 0;
};

// Goes through the legs of a sequence from its start: visit(leg, a, b, after) for leg 1, 2, ...
// from a to b, after being the vertex that follows b (nullptr for the last leg).
template<typename Visit> void forEachLeg(VertexSequence &vertices, Visit visit)
{
    vertices.rewind();
    PathVertex window[3];
    if (!vertices.next(window[0]) || !vertices.next(window[1]))
        return;
    bool more = vertices.next(window[2]);
    for (std::int64_t leg = 1;; ++leg) {
        visit(leg, window[0], window[1], more ? &window[2] : nullptr);
        if (!more)
            return;
        window[0] = window[1];
        window[1] = window[2];
        more = vertices.next(window[2]);
    }
}

} // namespace kinora
