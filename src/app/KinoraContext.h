#pragma once

#include "ui/exchange/VueExportDialog.h"

#include <QString>

class QWidget;

namespace kinora {

class AboutDialog;
class ColourSchemeDialog;
class PathInfoDialog;
class RegistryHive;
class UserPrompt;

// What the windows of one run share: the settings hive, the prompt through which the user is
// asked and told things, the field values that commands propose again (Remembered) and the
// windows that live for the whole run: the information window, the colour dialog and the About
// box. The start-up creates those once, in order; the colour dialog is made earlier when a
// document window needs it before its turn (a file named on the command line opens while the
// frame is being built). A dialog that asks for a command's options is made for each use.
class KinoraContext
{
public:
    // Field values a command proposes again the next time it runs.
    struct Remembered
    {
        VueExportFields vueExport;
    };

    // The folder of the recovery copies; tests give one of their own.
    QString recoveryFolder() const;
    void setRecoveryFolder(const QString &folder) { m_recoveryFolder = folder; }

    KinoraContext(RegistryHive &hive, UserPrompt &prompt)
        : m_hive(hive)
        , m_prompt(prompt)
    { }
    KinoraContext(const KinoraContext &) = delete;
    KinoraContext &operator=(const KinoraContext &) = delete;

    RegistryHive &hive() const { return m_hive; }
    Remembered &remembered() { return m_remembered; }
    UserPrompt &prompt() const { return m_prompt; }

    // The parent of the shared dialogs: the main frame, set before any dialog is made, so that
    // they are released with it.
    void setOwner(QWidget *owner) { m_owner = owner; }

    // Each shared dialog, made on first use.
    PathInfoDialog &informationDialog();
    ColourSchemeDialog &colourDialog();
    AboutDialog &aboutBox();

private:
    RegistryHive &m_hive;
    UserPrompt &m_prompt;
    QWidget *m_owner = nullptr;
    QString m_recoveryFolder;
    Remembered m_remembered;

    PathInfoDialog *m_informationDialog = nullptr;
    ColourSchemeDialog *m_colourDialog = nullptr;
    AboutDialog *m_aboutBox = nullptr;
};

} // namespace kinora
