/*
 * Routes the history's redo() and undo() to the DocumentModel set on the step, which calls apply()
 * or revert() and looks after the selection; without a model both do nothing. A journal step
 * replays or takes back its recording.
 */
#include "document/DocumentCommand.h"

#include "document/DocumentModel.h"

namespace kinora {

DocumentCommand::DocumentCommand(const QString &text)
    : QUndoCommand(text)
{ }

void DocumentCommand::redo()
{
    if (m_model)
        m_model->runStep(*this, true);
}

void DocumentCommand::undo()
{
    if (m_model)
        m_model->runStep(*this, false);
}

JournalCommand::JournalCommand(const QString &text, std::unique_ptr<PathEditJournal> journal)
    : DocumentCommand(text)
    , m_journal(std::move(journal))
{ }

void JournalCommand::apply(PathDocument &document)
{
    m_journal->reapply(document);
}

void JournalCommand::revert(PathDocument &document)
{
    m_journal->revert(document);
}

std::size_t JournalCommand::byteSize() const
{
    // A QString holds 2 bytes per character.
    return sizeof(*this) + m_journal->byteSize() + selectionBytes()
        + static_cast<std::size_t>(text().size()) * 2;
}

} // namespace kinora
