#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kinora {

class DocumentModel;
class UserPrompt;

// The selection and clipboard commands of a document window, in the Edit menu (their actions
// are in EditorActionsClipboard.cpp): Copy, Cut, Paste, Duplicate and Select All. The clipboard
// holds the selected vertices as the path JSON that kinora-cli dump prints, so that paths paste
// between windows and into text. Errors go to the prompt's error box over `errorParent`.
class ClipboardCommands : public QObject
{
    Q_OBJECT

public:
    ClipboardCommands(DocumentModel &model, UserPrompt &prompt, QWidget &errorParent);

    // Edit > Copy: the selected vertices onto the system clipboard as path JSON.
    void copySelection();
    // Edit > Cut: copied, then removed as one step.
    void cutSelection();
    // Edit > Paste: the clipboard's path inserted after the current vertex as one step, selected;
    // a text that is no path is refused with a message and changes nothing.
    void pasteVertices();
    // Edit > Duplicate: copies of the selected vertices after the last of them, selected.
    void duplicateSelection();
    // Edit > Select All.
    void selectAllVertices();

private:
    void run(const std::function<void()> &command);

    DocumentModel &m_model;
    UserPrompt &m_prompt;
    QWidget &m_errorParent;
};

} // namespace kinora
