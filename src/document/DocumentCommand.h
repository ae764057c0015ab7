#pragma once

#include "document/PathEditJournal.h"
#include "document/VertexSelection.h"

#include <QUndoCommand>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kinora {

class DocumentModel;
class PathDocument;

// One step of a document's undo history. A step changes the vertex list and may move the
// selection; undoing it restores both exactly, redoing it gives the very state it gave the first
// time. The step runs on a DocumentModel, which pushes it; apply() and revert() can also run on
// a plain PathDocument (the command line applies its transforms through them).
class DocumentCommand : public QUndoCommand
{
public:
    explicit DocumentCommand(const QString &text);

    // Does the step: when pushed and at every redo. It checks before it writes, so that an error
    // leaves the document as it was.
    virtual void apply(PathDocument &document) = 0;
    // Takes the step back; `document` is as apply() left it.
    virtual void revert(PathDocument &document) = 0;
    // The memory the step holds, itself included.
    virtual std::size_t byteSize() const = 0;

    void redo() final;
    void undo() final;

private:
    friend class DocumentModel;

    DocumentModel *m_model = nullptr;
    // The step was done before it was pushed (a live edit or a gesture): the push does not
    // apply it again.
    bool m_appliedBeforePush = false;
    bool m_pushed = false;
    KeptSelection m_selectionBefore;
    KeptSelection m_selectionAfter; // unless the step kept the selection
    bool m_selectionKept = false;

protected:
    // The memory the selections it restores take beyond the object.
    std::size_t selectionBytes() const
    {
        return m_selectionBefore.heapBytes() + m_selectionAfter.heapBytes();
    }
};

// A step recorded by a journal while an edit ran on the document (DocumentModel::edit with a
// text, or a gesture).
class JournalCommand : public DocumentCommand
{
public:
    JournalCommand(const QString &text, std::unique_ptr<PathEditJournal> journal);

    void apply(PathDocument &document) override;
    void revert(PathDocument &document) override;
    std::size_t byteSize() const override;

private:
    std::unique_ptr<PathEditJournal> m_journal;
};

} // namespace kinora
