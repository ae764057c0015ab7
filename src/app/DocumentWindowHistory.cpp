// A document window's undo and redo of the document's steps, and the caption's asterisk while
// the document differs from its file.
#include "app/DocumentWindow.h"

#include "ui/CommandGuard.h"
#include "ui/editing/VertexPanelWidget.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace kinora {

namespace {

// The placeholder through which Qt shows the asterisk of a modified window.
const QString ModifiedMark = QStringLiteral("[*]");

} // namespace

void DocumentWindow::followTyping()
{
    connect(m_vertexPanel, &VertexPanelWidget::cellTextChanged, m_model.get(),
            [this] { showUndoState(); });
    // Through the model, which goes before the window's controls: focus moving while they are
    // taken down asks nothing of a window that is half gone.
    connect(qApp, &QApplication::focusChanged, m_model.get(), [this](QWidget *old, QWidget *now) {
        if ((old && isAncestorOf(old)) || (now && isAncestorOf(now)))
            showUndoState();
    });
}

DocumentWindow::UndoOffer DocumentWindow::undoOffer() const
{
    const UndoHistory &history = m_model->history();
    const bool typingUndo = m_vertexPanel->typingCell(true);
    const bool typingRedo = m_vertexPanel->typingCell(false);
    UndoOffer offer;
    offer.canUndo = history.canUndo() || typingUndo;
    offer.canRedo = history.canRedo() || typingRedo;
    if (history.canUndo() && !typingUndo)
        offer.undoText = history.undoText();
    if (history.canRedo() && !typingRedo)
        offer.redoText = history.redoText();
    return offer;
}

void DocumentWindow::showUndoState()
{
    emit commandStateChanged();
}

void DocumentWindow::undo()
{
    if (QLineEdit *cell = m_vertexPanel->typingCell(true)) {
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
    if (QLineEdit *cell = m_vertexPanel->typingCell(false)) {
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
