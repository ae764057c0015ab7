/*
 * Holds a path's vertex list and lets an attached journal follow changes to it. A mutator that
 * takes an index checks it first, then reports to the journal, and only then changes the list,
 * because the journal copies old values from the list as it still stands. A rejected index
 * therefore leaves no step behind.
 */
#include "document/PathDocument.h"

#include "common/Error.h"
#include "document/PathEditJournal.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace kinora {

void PathDocument::checkIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw Error(ListIndexOutOfBounds);
}

const PathVertex &PathDocument::vertex(int index) const
{
    checkIndex(index, count());
    return m_vertices[static_cast<std::size_t>(index)];
}

// The caller writes through the returned reference later, so the journal can copy only the old
// value now and reads the new one from the list afterwards.
PathVertex &PathDocument::vertex(int index)
{
    checkIndex(index, count());
    if (m_journal.journal)
        m_journal.journal->aboutToWrite(*this, index);
    return m_vertices[static_cast<std::size_t>(index)];
}

void PathDocument::setVertex(int index, const PathVertex &vertex)
{
    checkIndex(index, count());
    if (m_journal.journal)
        m_journal.journal->aboutToWrite(*this, index);
    m_vertices[static_cast<std::size_t>(index)] = vertex;
}

void PathDocument::insert(int index, const PathVertex &vertex)
{
    // With 3 vertices, index 3 passes and appends, while 4 throws.
    checkIndex(index, count() + 1);
    if (m_journal.journal)
        m_journal.journal->aboutToInsert(*this, index, vertex);
    m_vertices.insert(m_vertices.begin() + index, vertex);
}

void PathDocument::remove(int index)
{
    checkIndex(index, count());
    if (m_journal.journal)
        m_journal.journal->aboutToRemove(*this, index);
    m_vertices.erase(m_vertices.begin() + index);
}

void PathDocument::reserve(std::size_t count)
{
    if (count <= m_vertices.capacity())
        return;
    m_vertices.reserve(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A large vertex list is fresh, untouched memory: ask for huge pages before it is filled, so
    // filling it costs one page fault per 2 MiB instead of one per 4 KiB. Only a hint.
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    auto *data = reinterpret_cast<char *>(m_vertices.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = begin + m_vertices.capacity() * sizeof(PathVertex);
    // Only whole huge pages inside the block are advised: begin 0x201000 rounds up to 0x400000 and
    // end 0x9ff000 down to 0x800000, leaving 4 MiB. A small block may contain none, and the
    // unsigned length would then wrap without the check below.
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = end & ~(hugePage - 1);
    if (last > first)
        madvise(data + (first - begin), last - first, MADV_HUGEPAGE);
#endif
}

void PathDocument::append(const PathVertex &vertex)
{
    if (m_journal.journal)
        m_journal.journal->aboutToInsert(*this, count(), vertex);
    m_vertices.push_back(vertex);
}

std::vector<PathVertex> &PathDocument::mutableVertexList()
{
    if (m_journal.journal)
        m_journal.journal->aboutToTakeList(*this);
    return m_vertices;
}

void PathDocument::freeVertexList()
{
    if (m_journal.journal)
        m_journal.journal->aboutToTakeList(*this);
    // Swapping with an empty temporary gives the storage back; clear() would keep it as capacity.
    std::vector<PathVertex>().swap(m_vertices);
}

void PathDocument::clearDocument()
{
    freeVertexList();
}

} // namespace kinora
