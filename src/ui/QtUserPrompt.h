#pragma once

#include "ui/UserPrompt.h"

#include <functional>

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

    // Run before each window the prompt shows (a start-up splash closes so, and never covers
    // a question); none by default.
    void setBeforeShowing(std::function<void()> beforeShowing)
    {
        m_beforeShowing = std::move(beforeShowing);
    }

private:
    void beforeShowing() const
    {
        if (m_beforeShowing)
            m_beforeShowing();
    }

    std::function<void()> m_beforeShowing;
    // The open dialog keeps its folder from one use to the next, as one shared dialog does.
    QString m_lastOpenFolder;
};

} // namespace kinora
