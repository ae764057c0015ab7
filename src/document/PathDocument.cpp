#include "document/PathDocument.h"

#include "common/Error.h"

namespace kinora {

void PathDocument::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw Error(ListIndexOutOfBounds);
}

const TVUEVertex &PathDocument::Vertex(int index) const
{
    CheckIndex(index, Count());
    return m_vertices[static_cast<std::size_t>(index)];
}

TVUEVertex &PathDocument::Vertex(int index)
{
    CheckIndex(index, Count());
    return m_vertices[static_cast<std::size_t>(index)];
}

void PathDocument::SetVertex(int index, const TVUEVertex &vertex)
{
    Vertex(index) = vertex;
}

void PathDocument::Insert(int index, const TVUEVertex &vertex)
{
    CheckIndex(index, Count() + 1);
    m_vertices.insert(m_vertices.begin() + index, vertex);
}

void PathDocument::Remove(int index)
{
    CheckIndex(index, Count());
    m_vertices.erase(m_vertices.begin() + index);
}

bool PathDocument::FreeVertexList()
{
    std::vector<TVUEVertex>().swap(m_vertices);
    return true;
}

void PathDocument::ClearDocument()
{
    FreeVertexList();
    Ready = true;
    Modified = false;
    AddMode = false;
    SelectedIndex = 0;
}

} // namespace kinora
