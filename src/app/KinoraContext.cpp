#include "app/KinoraContext.h"

#include "app/AboutDialog.h"
#include "app/PreviewWindow.h"
#include "editing/ui/PathInfoDialog.h"
#include "editing/ui/MirrorDialog.h"
#include "editing/ui/TransformValuesDialog.h"
#include "exchange/ui/VueExportDialog.h"
#include "view/ui/ColourSchemeDialog.h"

namespace kinora {

VueExportDialog &KinoraContext::exportDialog()
{
    if (!form2)
        form2 = new VueExportDialog(prompt, owner);
    return *form2;
}

PathInfoDialog &KinoraContext::informationDialog()
{
    if (!form3)
        form3 = new PathInfoDialog(prompt, owner);
    return *form3;
}

TransformValuesDialog &KinoraContext::xyzDialog()
{
    if (!xyzForm)
        xyzForm = new TransformValuesDialog(prompt, owner);
    return *xyzForm;
}

MirrorDialog &KinoraContext::mirrorDialog()
{
    if (!mirrorForm)
        mirrorForm = new MirrorDialog(prompt, owner);
    return *mirrorForm;
}

ColourSchemeDialog &KinoraContext::colourDialog()
{
    if (!form5)
        form5 = new ColourSchemeDialog(hive, prompt, owner);
    return *form5;
}

AboutDialog &KinoraContext::aboutBox()
{
    if (!form7)
        form7 = new AboutDialog(prompt, owner);
    return *form7;
}

PreviewWindow &KinoraContext::legViewer()
{
    if (!vueViewForm)
        vueViewForm = new PreviewWindow(owner);
    return *vueViewForm;
}

} // namespace kinora
