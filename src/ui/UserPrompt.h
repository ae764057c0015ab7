#pragma once

#include "common/QuestionPrompt.h"

#include <QString>

#include <cstdint>
#include <optional>

class QDialog;
class QWidget;

namespace kinora {

enum class MessageIcon { None, Information, Warning, Error };
// YesNoDefaultNo: Yes and No with No the default, for a question whose Yes loses a file.
enum class MessageButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Everything the user is asked or told in a window of its own: message boxes, the open and save
// file dialogs, the colour dialog and our own modal dialogs. The program uses QtUserPrompt;
// tests give scripted answers, so every flow runs offscreen without a modal loop.
class UserPrompt : public QuestionPrompt
{
public:
    ~UserPrompt() override = default;

    virtual MessageAnswer message(QWidget *parent, const QString &caption, const QString &text,
                                  MessageIcon icon, MessageButtons buttons)
        = 0;
    // The chosen existing file, or nothing when the user cancels. `filter` is written as
    // "Description|*.ext|All Files|*.*".
    virtual std::optional<QString> openFileName(QWidget *parent, const QString &title,
                                                const QString &filter)
        = 0;
    // The same with filter entry `selectedFilter` (counted from 0) chosen when the dialog opens.
    virtual std::optional<QString> openFileNameAt(QWidget *parent, const QString &title,
                                                  const QString &filter, int selectedFilter)
    {
        (void)selectedFilter;
        return openFileName(parent, title, filter);
    }
    // The chosen name exactly as typed (no extension is added), or nothing on cancel. The dialog
    // does not ask about existing files: the caller does.
    virtual std::optional<QString> saveFileName(QWidget *parent, const QString &title,
                                                const QString &filter, const QString &initialName)
        = 0;
    // The platform colour dialog started at `initial` (0x00BBGGRR); nothing on cancel.
    virtual std::optional<std::uint32_t> chooseColour(QWidget *parent, std::uint32_t initial) = 0;
    // Runs one of our own dialogs modally and returns its result code.
    virtual int execDialog(QDialog &dialog) = 0;

    bool askYesNo(const QString &caption, const QString &question) final
    {
        return message(nullptr, caption, question, MessageIcon::None, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    }
};

// "Kinora Data File|*.knr|All Files|*.*" as a file dialog's name filters:
// "Kinora Data File (*.knr)", "All Files (*.*)".
QStringList nameFiltersFromPipeFilter(const QString &filter);

} // namespace kinora
