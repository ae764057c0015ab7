#pragma once

#include "view/ui/UserPrompt.h"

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
        QString Caption;
        QString Text;
        MessageIcon Icon;
        MessageButtons Buttons;
    };

    QList<Shown> Messages;
    std::deque<MessageAnswer> Answers; // default: Ok, or Yes for questions
    std::deque<std::optional<QString>> FileNames; // open and save dialogs
    std::deque<std::function<int(QDialog &)>> Dialogs; // run instead of a modal loop
    QStringList OpenTitles;
    QStringList OpenFilters;
    QList<int> OpenFilterIndexes;
    QStringList InitialNames;

    MessageAnswer Message(QWidget *, const QString &caption, const QString &text, MessageIcon icon,
                          MessageButtons buttons) override
    {
        Messages.append({caption, text, icon, buttons});
        if (Answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::optional<QString> OpenFileName(QWidget *, const QString &title,
                                        const QString &filter) override
    {
        return OpenFileNameAt(nullptr, title, filter, 0);
    }
    std::optional<QString> OpenFileNameAt(QWidget *, const QString &title, const QString &filter,
                                          int selectedFilter) override
    {
        OpenTitles.append(title);
        OpenFilters.append(filter);
        OpenFilterIndexes.append(selectedFilter);
        return NextFileName();
    }
    std::optional<QString> SaveFileName(QWidget *, const QString &title, const QString &filter,
                                        const QString &initialName) override
    {
        OpenTitles.append(title);
        OpenFilters.append(filter);
        InitialNames.append(initialName);
        return NextFileName();
    }
    std::optional<std::uint32_t> ChooseColour(QWidget *, std::uint32_t) override
    {
        return std::nullopt;
    }
    int ExecDialog(QDialog &dialog) override
    {
        if (Dialogs.empty())
            return QDialog::Rejected;
        const std::function<int(QDialog &)> run = Dialogs.front();
        Dialogs.pop_front();
        return run(dialog);
    }

    QString LastText() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }

private:
    std::optional<QString> NextFileName()
    {
        if (FileNames.empty())
            return std::nullopt;
        std::optional<QString> name = FileNames.front();
        FileNames.pop_front();
        return name;
    }
};

} // namespace kinora
