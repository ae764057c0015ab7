#pragma once

#include "ui/exchange/VueExportDialog.h"

#include <QString>

class QWidget;

namespace kinora {

class AboutDialog;
class ColourSchemeDialog;
class GobEntryDialog;
class MirrorDialog;
class PathInfoDialog;
class RegistryHive;
class TransformValuesDialog;
class UserPrompt;
class VueImportDialog;

// What the windows of one run share: the settings hive, the prompt through which the user is
// asked and told things, and the dialogs that live for the whole run. The start-up creates the
// dialogs once, in order; the colour dialog is made earlier when a document window needs it
// before its turn (a file named on the command line opens while the frame is being built).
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
    // The value dialog of Rotate, Scale and Translate, and the Mirror dialog.
    TransformValuesDialog &transformValuesDialog();
    MirrorDialog &mirrorDialog();
    // The options of importing a script, and the choice of an entry of a GOB archive.
    VueImportDialog &vueImportDialog();
    GobEntryDialog &gobEntryDialog();

private:
    RegistryHive &m_hive;
    UserPrompt &m_prompt;
    QWidget *m_owner = nullptr;
    QString m_recoveryFolder;
    Remembered m_remembered;

    PathInfoDialog *m_informationDialog = nullptr;
    ColourSchemeDialog *m_colourDialog = nullptr;
    AboutDialog *m_aboutBox = nullptr;
    TransformValuesDialog *m_transformValuesDialog = nullptr;
    MirrorDialog *m_mirrorDialog = nullptr;
    VueImportDialog *m_vueImportDialog = nullptr;
    GobEntryDialog *m_gobEntryDialog = nullptr;
};

} // namespace kinora
