#pragma once

#include "document/PathVertex.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kinora {

class PathEditJournal;

inline constexpr const char *UntitledFileName = "Untitled.knr";

// The in-memory path of one document: the vertices in path order and the file they belong to.
// It is path data only: which vertices are selected and whether the path differs from its file
// are the window's (DocumentModel). Every change of vertex data goes through this class or the
// editing operations; a position outside 0..count()-1 throws "List index out of bounds" and
// changes nothing.
class PathDocument
{
public:
    PathDocument() = default;

    QString fileName = QString::fromLatin1(UntitledFileName);

    int count() const { return static_cast<int>(m_vertices.size()); }
    bool isEmpty() const { return m_vertices.empty(); }

    const PathVertex &vertex(int index) const;
    PathVertex &vertex(int index);
    void setVertex(int index, const PathVertex &vertex);

    void append(const PathVertex &vertex);
    // index may be count(): the vertex is then appended.
    void insert(int index, const PathVertex &vertex);
    void remove(int index);

    // Number of legs: count() - 1, none for a path of fewer than two vertices.
    int legCount() const { return m_vertices.size() < 2 ? 0 : count() - 1; }

    const std::vector<PathVertex> &vertexList() const { return m_vertices; }
    // For readers that know the final size and for whole-path transforms.
    std::vector<PathVertex> &mutableVertexList();
    // Room for count vertices in all; readers that know the final size call it first.
    void reserve(std::size_t count);

    // Releases every vertex and the list's storage.
    void freeVertexList();
    // Empties the document before a file is read into it; fileName stays.
    void clearDocument();

    bool isUntitled() const { return fileName == QLatin1String(UntitledFileName); }

    // The journal told of every change of the vertex list from now on (null: none). A
    // DocumentModel attaches one for the length of an edit; copies of the document never carry
    // it.
    void setJournal(PathEditJournal *journal) { m_journal.journal = journal; }
    PathEditJournal *journal() const { return m_journal.journal; }

private:
    struct JournalLink
    {
        PathEditJournal *journal = nullptr;
        JournalLink() = default;
        JournalLink(const JournalLink &) { }
        // A journal listens to one document: an assigned document keeps its own.
        JournalLink &operator=(const JournalLink &other)
        {
            if (this == &other)
                return *this;
            return *this;
        }
    };

    void checkIndex(int index, int limit) const;

    std::vector<PathVertex> m_vertices;
    JournalLink m_journal;
};

} // namespace kinora
