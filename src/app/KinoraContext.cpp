#include "app/KinoraContext.h"

#include "app/AboutDialog.h"
#include "document/RecoveryStore.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/exchange/VueExportDialog.h"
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
