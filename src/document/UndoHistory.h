#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <deque>
#include <memory>

namespace kinora {

class DocumentCommand;

// The undo history of one document: QUndoStack's interface and signals (push, undo, redo, the
// clean index, the texts), bounded by memory rather than by count. Each step tells the bytes it
// holds; once the history holds more than byteLimit(), its oldest steps are dropped until it fits
// again. The newest step always stays, however large.
//
// QUndoStack itself cannot do this: it drops old commands only by count, and its limit can be
// set only while it is empty.
class UndoHistory : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t DefaultByteLimit = std::size_t(256) << 20;

    explicit UndoHistory(QObject *parent = nullptr);
    ~UndoHistory() override;

    // Runs command->redo() and records the command as the newest step; the steps that could have
    // been redone are dropped. When redo() throws, nothing is recorded and the error goes on.
    void push(std::unique_ptr<DocumentCommand> command);

    int count() const { return static_cast<int>(m_steps.size()); }
    // Steps 0 .. index()-1 are done; index() .. count()-1 may be redone.
    int index() const { return m_index; }
    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index < count(); }
    QString undoText() const;
    QString redoText() const;
    const DocumentCommand *command(int index) const;

    // The index at which the document is as saved; -1 when no state of the history is.
    int cleanIndex() const { return m_cleanIndex; }
    bool isClean() const { return m_cleanIndex == m_index; }

    std::size_t byteSize() const { return m_bytes; }
    std::size_t byteLimit() const { return m_byteLimit; }
    // Drops the oldest steps at once when they no longer fit.
    void setByteLimit(std::size_t bytes);

public slots:
    void undo();
    void redo();
    void setClean();
    // No state of the history is the saved one (the document differs from its file).
    void resetClean();
    // Drops every step; the clean state is kept only when the document was clean.
    void clear();

signals:
    void indexChanged(int index);
    void cleanChanged(bool clean);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void undoTextChanged(const QString &text);
    void redoTextChanged(const QString &text);

private:
    struct Step
    {
        std::unique_ptr<DocumentCommand> command;
        std::size_t bytes = 0;
    };
    struct State
    {
        int index;
        bool clean;
        bool canUndo;
        bool canRedo;
        QString undoText;
        QString redoText;
    };

    State state() const;
    void announce(const State &before);
    void dropOldest();

    std::deque<Step> m_steps;
    int m_index = 0;
    int m_cleanIndex = 0;
    std::size_t m_bytes = 0;
    std::size_t m_byteLimit = DefaultByteLimit;
};

} // namespace kinora
