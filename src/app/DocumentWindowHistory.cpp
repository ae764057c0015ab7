// A document window's Edit menu: undo and redo of the document's steps, and the caption's
// asterisk while the document differs from its file.
#include "app/DocumentWindow.h"

#include "ui/CommandGuard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>

namespace kinora {

namespace {

// The placeholder through which Qt shows the asterisk of a modified window.
const QString ModifiedMark = QStringLiteral("[*]");

// The cell of the vertex grid being typed in, when it has typing of its own to undo or redo.
QLineEdit *typingCell(const QWidget *grid, bool forUndo)
{
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!cell || !grid->isAncestorOf(cell))
        return nullptr;
    return (forUndo ? cell->isUndoAvailable() : cell->isRedoAvailable()) ? cell : nullptr;
}

} // namespace

void DocumentWindow::buildEditMenu()
{
    m_editMenu = new QMenu(QStringLiteral("&Edit"), this);
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    m_undoAction = m_editMenu->addAction(QIcon(QStringLiteral(":/kinora/editundo.svg")),
                                         QStringLiteral("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redoAction = m_editMenu->addAction(QIcon(QStringLiteral(":/kinora/editredo.svg")),
                                         QStringLiteral("&Redo"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The keys work wherever the focus is inside the window: the surface, the grid, the panel.
    for (QAction *action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    connect(m_undoAction, &QAction::triggered, this, &DocumentWindow::undo);
    connect(m_redoAction, &QAction::triggered, this, &DocumentWindow::redo);

    const UndoHistory &history = m_model->history();
    connect(&history, &UndoHistory::indexChanged, this, &DocumentWindow::showUndoState);
    connect(&history, &UndoHistory::cleanChanged, this, &DocumentWindow::showUndoState);
    connect(m_model.get(), &DocumentModel::modifiedChanged, this, &DocumentWindow::showModified);
    showUndoState();
}

void DocumentWindow::followTyping()
{
    // Each cell of the grid's value column is a line edit of its own.
    for (int row = 0; row < m_vertexGrid->rowCount(); ++row)
        if (auto *cell = qobject_cast<QLineEdit *>(m_vertexGrid->cellWidget(row, 1)))
            connect(cell, &QLineEdit::textChanged, m_model.get(), [this] { showUndoState(); });
    // Through the model, which goes before the window's controls: focus moving while they are
    // taken down asks nothing of a window that is half gone.
    connect(qApp, &QApplication::focusChanged, m_model.get(), [this](QWidget *old, QWidget *now) {
        if ((old && isAncestorOf(old)) || (now && isAncestorOf(now)))
            showUndoState();
    });
}

void DocumentWindow::showUndoState()
{
    const UndoHistory &history = m_model->history();
    const bool typingUndo = typingCell(m_vertexGrid, true);
    const bool typingRedo = typingCell(m_vertexGrid, false);
    m_undoAction->setEnabled(history.canUndo() || typingUndo);
    m_redoAction->setEnabled(history.canRedo() || typingRedo);
    m_undoAction->setText(history.canUndo() && !typingUndo
                              ? QStringLiteral("&Undo ") + history.undoText()
                              : QStringLiteral("&Undo"));
    m_redoAction->setText(history.canRedo() && !typingRedo
                              ? QStringLiteral("&Redo ") + history.redoText()
                              : QStringLiteral("&Redo"));
}

void DocumentWindow::undo()
{
    if (QLineEdit *cell = typingCell(m_vertexGrid, true)) {
        cell->undo();
        // The panel's model takes what the cell shows now, as it takes typing.
        cell->textEdited(cell->text());
        showUndoState();
        return;
    }
    runEditing([this] { m_model->undo(); });
}

void DocumentWindow::redo()
{
    if (QLineEdit *cell = typingCell(m_vertexGrid, false)) {
        cell->redo();
        cell->textEdited(cell->text());
        showUndoState();
        return;
    }
    runEditing([this] { m_model->redo(); });
}

void DocumentWindow::showModified(bool modified)
{
    setWindowModified(modified);
    if (QWidget *sub = parentWidget())
        sub->setWindowModified(modified);
}

void DocumentWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The sub-window copies this window's caption; it shows the asterisk through Qt's
    // placeholder, while the caption itself stays the file name.
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ParentChange) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            const QString shown = windowTitle() + ModifiedMark;
            if (sub->windowTitle() != shown)
                sub->setWindowTitle(shown);
            sub->setWindowModified(isWindowModified());
        }
    }
}

} // namespace kinora
