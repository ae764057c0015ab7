#include "document/UndoHistory.h"

#include "document/DocumentCommand.h"

namespace kinora {

UndoHistory::UndoHistory(QObject *parent)
    : QObject(parent)
{ }

UndoHistory::~UndoHistory() = default;

UndoHistory::State UndoHistory::state() const
{
    return {m_index, isClean(), canUndo(), canRedo(), undoText(), redoText()};
}

void UndoHistory::announce(const State &before)
{
    const State now = state();
    if (now.index != before.index)
        emit indexChanged(now.index);
    if (now.clean != before.clean)
        emit cleanChanged(now.clean);
    if (now.canUndo != before.canUndo)
        emit canUndoChanged(now.canUndo);
    if (now.canRedo != before.canRedo)
        emit canRedoChanged(now.canRedo);
    if (now.undoText != before.undoText)
        emit undoTextChanged(now.undoText);
    if (now.redoText != before.redoText)
        emit redoTextChanged(now.redoText);
}

QString UndoHistory::undoText() const
{
    return canUndo() ? m_steps[static_cast<std::size_t>(m_index - 1)].command->text() : QString();
}

QString UndoHistory::redoText() const
{
    return canRedo() ? m_steps[static_cast<std::size_t>(m_index)].command->text() : QString();
}

const DocumentCommand *UndoHistory::command(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_steps[static_cast<std::size_t>(index)].command.get();
}

void UndoHistory::push(std::unique_ptr<DocumentCommand> command)
{
    const State before = state();
    command->redo();
    // A step may keep what it found when it was done: its size is known only now.
    const std::size_t bytes = command->byteSize();
    while (count() > m_index) {
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    // The saved state was among the steps just dropped: it cannot be reached any more.
    if (m_cleanIndex > m_index)
        m_cleanIndex = -1;
    m_steps.push_back({std::move(command), bytes});
    m_bytes += bytes;
    ++m_index;
    dropOldest();
    announce(before);
}

void UndoHistory::dropOldest()
{
    // The newest done step stays, and with it whatever may be redone after it.
    while (m_bytes > m_byteLimit && m_index > 1) {
        m_bytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_index;
        // The state before the dropped step is gone; a saved state after it moves down.
        m_cleanIndex = m_cleanIndex > 0 ? m_cleanIndex - 1 : -1;
    }
}

void UndoHistory::setByteLimit(std::size_t bytes)
{
    const State before = state();
    m_byteLimit = bytes;
    dropOldest();
    announce(before);
}

void UndoHistory::undo()
{
    if (!canUndo())
        return;
    const State before = state();
    m_steps[static_cast<std::size_t>(m_index - 1)].command->undo();
    --m_index;
    announce(before);
}

void UndoHistory::redo()
{
    if (!canRedo())
        return;
    const State before = state();
    m_steps[static_cast<std::size_t>(m_index)].command->redo();
    ++m_index;
    announce(before);
}

void UndoHistory::setClean()
{
    const State before = state();
    m_cleanIndex = m_index;
    announce(before);
}

void UndoHistory::resetClean()
{
    const State before = state();
    m_cleanIndex = -1;
    announce(before);
}

void UndoHistory::clear()
{
    const State before = state();
    const bool clean = isClean();
    m_steps.clear();
    m_bytes = 0;
    m_index = 0;
    m_cleanIndex = clean ? 0 : -1;
    announce(before);
}

} // namespace kinora
