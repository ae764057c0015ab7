#pragma once

#include "ui/UserPrompt.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace kinora {

// The prompt of every widget test: each message, file dialog, colour dialog and modal dialog is
// recorded and answered from a queue, so that the flows run offscreen without a modal loop.
// Whatever the queue does not answer is declined: a message's answer is Ok, or No for a
// question; a file or colour dialog is cancelled; a modal dialog is closed with Rejected.
class FakePrompt : public UserPrompt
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
        QString initialName; // save dialogs only
        int selectedFilter = 0; // open dialogs only
    };

    QList<Shown> messages;
    std::deque<MessageAnswer> answers;
    QList<FileDialog> fileDialogs; // open and save dialogs, in order
    std::deque<std::optional<QString>> fileNames;
    std::deque<std::optional<std::uint32_t>> colours;
    // The dialogs shown, in order; a dialog made for one use is gone once its command returns:
    // its object name stays in dialogNamesShown.
    QList<QDialog *> dialogsShown;
    QStringList dialogNamesShown;
    // Run while a modal dialog is shown, in place of its event loop; returns its result.
    std::deque<std::function<int(QDialog &)>> dialogs;

    MessageAnswer message(QWidget *, const QString &caption, const QString &text, MessageIcon icon,
                          MessageButtons buttons) override
    {
        messages.append({caption, text, icon, buttons});
        if (answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFileName(QWidget *parent, const QString &title,
                                        const QString &filter) override
    {
        return openFileNameAt(parent, title, filter, 0);
    }
    std::optional<QString> openFileNameAt(QWidget *, const QString &title, const QString &filter,
                                          int selectedFilter) override
    {
        fileDialogs.append({title, filter, QString(), selectedFilter});
        return next(fileNames);
    }
    std::optional<QString> saveFileName(QWidget *, const QString &title, const QString &filter,
                                        const QString &initialName) override
    {
        fileDialogs.append({title, filter, initialName, 0});
        return next(fileNames);
    }
    std::optional<std::uint32_t> chooseColour(QWidget *, std::uint32_t) override
    {
        return next(colours);
    }
    // Shown and hidden around the script as a modal run would, so that what a dialog does when
    // it is shown or hidden happens in tests too.
    int execDialog(QDialog &dialog) override
    {
        dialogsShown.append(&dialog);
        dialogNamesShown.append(dialog.objectName());
        dialog.show();
        int result = QDialog::Rejected;
        if (!dialogs.empty()) {
            const std::function<int(QDialog &)> run = dialogs.front();
            dialogs.pop_front();
            result = run(dialog);
        }
        dialog.hide();
        return result;
    }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    template<typename T> static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        // Swapped out rather than copied: GCC otherwise warns that the copy may be
        // uninitialised.
        std::optional<T> value;
        if (!queue.empty()) {
            value.swap(queue.front());
            queue.pop_front();
        }
        return value;
    }
};

} // namespace kinora
