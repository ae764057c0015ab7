#pragma once

#include "view/ui/UserPrompt.h"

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
        QString Caption;
        QString Text;
        MessageIcon Icon;
        MessageButtons Buttons;
    };
    struct FileDialog
    {
        QString Title;
        QString Filter;
        QString InitialName;
    };

    QList<Shown> Messages;
    std::deque<MessageAnswer> Answers;            // default: Ok, or No for questions
    QList<FileDialog> FileDialogs;
    std::deque<std::optional<QString>> FileNames; // default: cancelled
    std::deque<std::optional<std::uint32_t>> Colours;
    QList<QDialog *> DialogsShown;
    std::deque<std::function<int(QDialog &)>> Dialogs; // default: the dialog is cancelled

    MessageAnswer Message(QWidget *, const QString &caption, const QString &text,
                          MessageIcon icon, MessageButtons buttons) override
    {
        Messages.append({caption, text, icon, buttons});
        if (Answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
        const MessageAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::optional<QString> OpenFileName(QWidget *, const QString &title,
                                        const QString &filter) override
    {
        FileDialogs.append({title, filter, QString()});
        return NextFileName();
    }
    std::optional<QString> SaveFileName(QWidget *, const QString &title, const QString &filter,
                                        const QString &initialName) override
    {
        FileDialogs.append({title, filter, initialName});
        return NextFileName();
    }
    std::optional<std::uint32_t> ChooseColour(QWidget *, std::uint32_t) override
    {
        if (Colours.empty())
            return std::nullopt;
        const auto colour = Colours.front();
        Colours.pop_front();
        return colour;
    }
    int ExecDialog(QDialog &dialog) override
    {
        DialogsShown.append(&dialog);
        dialog.show();
        int result = QDialog::Rejected;
        if (!Dialogs.empty()) {
            const auto run = Dialogs.front();
            Dialogs.pop_front();
            result = run(dialog);
        }
        dialog.hide();
        return result;
    }

    QString LastText() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }

private:
    std::optional<QString> NextFileName()
    {
        if (FileNames.empty())
            return std::nullopt;
        auto name = FileNames.front();
        FileNames.pop_front();
        return name;
    }
};

} // namespace kinora
