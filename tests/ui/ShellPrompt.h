/*
 * Answers the user interface's questions from queues that a test fills beforehand, and keeps a log
 * of messages, file dialogs and modal dialogs for it to read afterwards. A request takes the front
 * entry of its queue, so answers must be queued in the order the flow will ask for them. An empty
 * queue stands for the cautious choice, mostly a cancel.
 */
#pragma once

#include "ui/UserPrompt.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace kinora {

// Scripted answers for the shell's flows: every message, file dialog and modal dialog is recorded
// and answered from a queue, so the flows run offscreen without a modal loop.
class ShellPrompt : public UserPrompt
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
    };
    struct FileDialog
    {
        QString title;
        QString filter;
        QString initialName;
    };

    QList<Shown> messages;
    std::deque<MessageAnswer> answers;            // default: Ok, or No for questions
    QList<FileDialog> fileDialogs;
    std::deque<std::optional<QString>> fileNames; // default: cancelled
    // When empty, the choice counts as cancelled. Colour requests leave no entry in a log.
    std::deque<std::optional<std::uint32_t>> colours;
    // Not owned: a pointer here may be followed only while its dialog still exists.
    QList<QDialog *> dialogsShown;
    std::deque<std::function<int(QDialog &)>> dialogs; // default: the dialog is cancelled

    MessageAnswer message(QWidget *, const QString &caption, const QString &text,
                          MessageIcon icon, MessageButtons buttons) override
    {
        messages.append({caption, text, icon, buttons});
        // Any button set other than a plain Ok gets No, even one that also offers Cancel.
        if (answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFileName(QWidget *, const QString &title,
                                        const QString &filter) override
    {
        fileDialogs.append({title, filter, QString()});
        return nextFileName();
    }
    std::optional<QString> saveFileName(QWidget *, const QString &title, const QString &filter,
                                        const QString &initialName) override
    {
        fileDialogs.append({title, filter, initialName});
        return nextFileName();
    }
    std::optional<std::uint32_t> chooseColour(QWidget *, std::uint32_t) override
    {
        if (colours.empty())
            return std::nullopt;
        const auto colour = colours.front();
        colours.pop_front();
        return colour;
    }
    int execDialog(QDialog &dialog) override
    {
        dialogsShown.append(&dialog);
        dialog.show();
        int result = QDialog::Rejected;
        if (!dialogs.empty()) {
            // Taken off the queue before it runs, so a dialog opened from inside the script gets
            // the next entry and not this one again.
            const auto run = dialogs.front();
            dialogs.pop_front();
            // The script's return value is the result; a script that clicks a button has to return
            // dialog.result() itself.
            result = run(dialog);
        }
        dialog.hide();
        return result;
    }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    std::optional<QString> nextFileName()
    {
        if (fileNames.empty())
            return std::nullopt;
        // An entry may itself be empty, which cancels one dialog while later names stay queued.
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

} // namespace kinora
