#pragma once

#include "ui/UserPrompt.h"

namespace kinora {

// The prompts of the running program: QMessageBox, QFileDialog, QColorDialog and QDialog::exec.
class QtUserPrompt : public UserPrompt
{
public:
    MessageAnswer message(QWidget *parent, const QString &caption, const QString &text,
                          MessageIcon icon, MessageButtons buttons) override;
    std::optional<QString> openFileName(QWidget *parent, const QString &title,
                                        const QString &filter) override;
    std::optional<QString> openFileNameAt(QWidget *parent, const QString &title,
                                          const QString &filter, int selectedFilter) override;
    std::optional<QString> saveFileName(QWidget *parent, const QString &title,
                                        const QString &filter, const QString &initialName) override;
    std::optional<std::uint32_t> chooseColour(QWidget *parent, std::uint32_t initial) override;
    int execDialog(QDialog &dialog) override;

private:
    // The open dialog keeps its folder from one use to the next, as one shared dialog does.
    QString m_lastOpenFolder;
};

} // namespace kinora
