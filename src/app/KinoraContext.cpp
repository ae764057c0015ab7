/*
 * Supplies the settings, recovery folder and shared dialogs that the program's windows have in
 * common. Settings are read from the hive at each request, while a dialog is built on first
 * request and the same object is returned from then on. The owner must be set before the first
 * such request, because it becomes the dialog's parent at that moment.
 */
#include "app/KinoraContext.h"

#include "app/AboutDialog.h"
#include "common/Error.h"
#include "document/RecoveryStore.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/RetimeDialog.h"
#include "ui/editing/SetHeightDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/settings/PreferencesDialog.h"
#include "ui/view/ColourSchemeDialog.h"

#include <algorithm>

namespace kinora {

KinoraContext::KinoraContext(RegistryHive &hive, UserPrompt &prompt)
    : m_hive(hive)
    , m_prompt(prompt)
{
    // Read once, at construction; a stored 25 becomes 20 and -1 becomes 0.
    m_remembered.vueExport.options.decimals = std::clamp(preferences().defaultDecimals, 0, 20);
}

QString KinoraContext::recoveryFolder() const
{
    // Setting an empty folder brings the default back.
    return m_recoveryFolder.isEmpty() ? RecoveryStore::defaultFolder() : m_recoveryFolder;
}

Preferences KinoraContext::preferences() const
{
    try {
        // Only Error is absorbed; any other exception reaches the caller, the constructor
        // included.
        return readPreferences(m_hive);
    } catch (const Error &) {
        // A value of another type (written by hand, say) leaves every preference at its default
        // until the Preferences dialog stores them anew.
        return Preferences();
    }
}

PathInfoDialog &KinoraContext::informationDialog()
{
    // The pointer is never reset, so closing the dialog must not delete it.
    if (!m_informationDialog)
        m_informationDialog = new PathInfoDialog(m_prompt, m_owner);
    return *m_informationDialog;
}

RetimeDialog &KinoraContext::retimeDialog()
{
    if (!m_retimeDialog)
        m_retimeDialog = new RetimeDialog(m_prompt, m_owner);
    return *m_retimeDialog;
}

SetHeightDialog &KinoraContext::setHeightDialog()
{
    if (!m_setHeightDialog)
        m_setHeightDialog = new SetHeightDialog(m_prompt, m_owner);
    return *m_setHeightDialog;
}

PreferencesDialog &KinoraContext::preferencesDialog()
{
    if (!m_preferencesDialog)
        m_preferencesDialog = new PreferencesDialog(m_prompt, m_owner);
    return *m_preferencesDialog;
}

ColourSchemeDialog &KinoraContext::colourDialog()
{
    if (!m_colourDialog)
        m_colourDialog = new ColourSchemeDialog(m_hive, m_prompt, m_owner);
    return *m_colourDialog;
}

AboutDialog &KinoraContext::aboutBox()
{
    if (!m_aboutBox)
        m_aboutBox = new AboutDialog(m_prompt, m_owner);
    return *m_aboutBox;
}

} // namespace kinora
