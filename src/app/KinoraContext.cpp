#include "app/KinoraContext.h"

#include "app/AboutDialog.h"
#include "common/Error.h"
#include "document/RecoveryStore.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/RetimeDialog.h"
#include "ui/editing/SetHeightDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/exchange/VueImportDialog.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/settings/PreferencesDialog.h"
#include "ui/view/ColourSchemeDialog.h"

namespace kinora {

QString KinoraContext::recoveryFolder() const
{
    return m_recoveryFolder.isEmpty() ? RecoveryStore::defaultFolder() : m_recoveryFolder;
}

Preferences KinoraContext::preferences() const
{
    try {
        return readPreferences(m_hive);
    } catch (const Error &) {
        // A value of another type (written by hand, say) leaves every preference at its default
        // until the Preferences dialog stores them anew.
        return Preferences();
    }
}

VueExportDialog &KinoraContext::exportDialog()
{
    if (!m_exportDialog) {
        m_exportDialog = new VueExportDialog(m_prompt, m_owner);
        m_exportDialog->setDecimals(preferences().defaultDecimals);
    }
    return *m_exportDialog;
}

PathInfoDialog &KinoraContext::informationDialog()
{
    if (!m_informationDialog)
        m_informationDialog = new PathInfoDialog(m_prompt, m_owner);
    return *m_informationDialog;
}

TransformValuesDialog &KinoraContext::transformValuesDialog()
{
    if (!m_transformValuesDialog)
        m_transformValuesDialog = new TransformValuesDialog(m_prompt, m_owner);
    return *m_transformValuesDialog;
}

MirrorDialog &KinoraContext::mirrorDialog()
{
    if (!m_mirrorDialog)
        m_mirrorDialog = new MirrorDialog(m_prompt, m_owner);
    return *m_mirrorDialog;
}

VueImportDialog &KinoraContext::vueImportDialog()
{
    if (!m_vueImportDialog)
        m_vueImportDialog = new VueImportDialog(m_prompt, m_hive, m_owner);
    return *m_vueImportDialog;
}

GobEntryDialog &KinoraContext::gobEntryDialog()
{
    if (!m_gobEntryDialog)
        m_gobEntryDialog = new GobEntryDialog(m_prompt, m_owner);
    return *m_gobEntryDialog;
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
