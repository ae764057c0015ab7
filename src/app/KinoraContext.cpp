#include "app/KinoraContext.h"

#include "app/AboutDialog.h"
#include "document/RecoveryStore.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/exchange/VueImportDialog.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/view/ColourSchemeDialog.h"

namespace kinora {

QString KinoraContext::recoveryFolder() const
{
    return m_recoveryFolder.isEmpty() ? RecoveryStore::defaultFolder() : m_recoveryFolder;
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
