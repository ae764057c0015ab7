/*
 * Stands in for the user in UI tests, so code that asks through UserPrompt gets its answers
 * without waiting for anyone. A test fills the queues before it triggers the code. Message, file
 * and dialog calls take one entry from the front, or a fixed default once the queue is empty, and
 * what was asked can be compared afterwards.
 */
#pragma once

#include "ui/UserPrompt.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace kinora {

// A prompt that answers from a script: message answers, file names and our own dialogs are
// taken from queues in order, and every message shown is recorded.
class ScriptedPrompt : public UserPrompt
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    QList<Shown> messages;
    std::deque<MessageAnswer> answers; // default: Ok, or Yes for questions
    std::deque<std::optional<QString>> fileNames; // open and save dialogs
    std::deque<std::function<int(QDialog &)>> dialogs; // run instead of a modal loop
    // Open and save calls both add to the titles and filters, but only open calls add an index and
    // only save calls an initial name, so entries at the same position need not belong together.
    QStringList openTitles;
    QStringList openFilters;
    QList<int> openFilterIndexes;
    QStringList initialNames;

    MessageAnswer message(QWidget *, const QString &caption, const QString &text, MessageIcon icon,
                          MessageButtons buttons) override
    {
        messages.append({caption, text, icon, buttons});
        if (answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<QString> openFileName(QWidget *, const QString &title,
                                        const QString &filter) override
    {
        // Goes through the other overload, so a plain open is recorded too, with filter index 0.
        return openFileNameAt(nullptr, title, filter, 0);
    }
    std::optional<QString> openFileNameAt(QWidget *, const QString &title, const QString &filter,
                                          int selectedFilter) override
    {
        openTitles.append(title);
        openFilters.append(filter);
        openFilterIndexes.append(selectedFilter);
        return nextFileName();
    }
    std::optional<QString> saveFileName(QWidget *, const QString &title, const QString &filter,
                                        const QString &initialName) override
    {
        openTitles.append(title);
        openFilters.append(filter);
        initialNames.append(initialName);
        return nextFileName();
    }
    std::optional<std::uint32_t> chooseColour(QWidget *, std::uint32_t) override
    {
        // There is no queue for colours: the answer is the same each time and nothing is recorded.
        return std::nullopt;
    }
    int execDialog(QDialog &dialog) override
    {
        if (dialogs.empty())
            return QDialog::Rejected;
        // Copied and taken off the queue before it runs, so a dialog opened from inside the
        // function gets the next entry.
        const std::function<int(QDialog &)> run = dialogs.front();
        dialogs.pop_front();
        return run(dialog);
    }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }

private:
    std::optional<QString> nextFileName()
    {
        if (fileNames.empty())
            return std::nullopt;
        // A queued nullopt gives the caller the same answer as an empty queue.
        std::optional<QString> name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

} // namespace kinora
