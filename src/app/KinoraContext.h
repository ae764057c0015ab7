#pragma once

#include "settings/Preferences.h"
#include "ui/exchange/VueExportDialog.h"

#include <QString>

class QWidget;

namespace kinora {

class AboutDialog;
class ColourSchemeDialog;
class PathInfoDialog;
class PreferencesDialog;
class RegistryHive;
class RetimeDialog;
class SetHeightDialog;
class UserPrompt;

// What the windows of one run share: the settings hive, the prompt through which the user is
// asked and told things, the field values that commands propose again (Remembered) and the
// windows that live for the whole run: the information window, the colour dialog, the About
// box and (for now) the Retime, Set Height and Preferences dialogs. The start-up creates those
// once, in order; the colour dialog is made earlier when a document window needs it before its turn
// (a file named on the command line opens while the frame is being built). A dialog that asks for a
// command's options is made for each use.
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

    // The export's decimals start at the preferred default.
    KinoraContext(RegistryHive &hive, UserPrompt &prompt);
    KinoraContext(const KinoraContext &) = delete;
    KinoraContext &operator=(const KinoraContext &) = delete;

    RegistryHive &hive() const { return m_hive; }
    Remembered &remembered() { return m_remembered; }
    UserPrompt &prompt() const { return m_prompt; }
    // The stored preferences; the defaults where a stored value cannot be read as its type.
    Preferences preferences() const;

    // The parent of the shared dialogs: the main frame, set before any dialog is made, so that
    // they are released with it.
    void setOwner(QWidget *owner) { m_owner = owner; }

    // Each shared dialog, made on first use.
    PathInfoDialog &informationDialog();
    ColourSchemeDialog &colourDialog();
    AboutDialog &aboutBox();
    // Retime, Set Height and the preferences.
    RetimeDialog &retimeDialog();
    SetHeightDialog &setHeightDialog();
    PreferencesDialog &preferencesDialog();

private:
    RegistryHive &m_hive;
    UserPrompt &m_prompt;
    QWidget *m_owner = nullptr;
    QString m_recoveryFolder;
    Remembered m_remembered;

    PathInfoDialog *m_informationDialog = nullptr;
    ColourSchemeDialog *m_colourDialog = nullptr;
    AboutDialog *m_aboutBox = nullptr;
    RetimeDialog *m_retimeDialog = nullptr;
    SetHeightDialog *m_setHeightDialog = nullptr;
    PreferencesDialog *m_preferencesDialog = nullptr;
};

} // namespace kinora
