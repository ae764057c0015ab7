#include "app/KinoraContext.h"

#include "app/TForm7.h"
#include "app/TVUEViewForm.h"
#include "editing/ui/TForm3.h"
#include "editing/ui/TMirrorForm.h"
#include "editing/ui/TXYZForm.h"
#include "exchange/ui/TForm2.h"
#include "view/ui/TForm5.h"

namespace kinora {

TForm2 &KinoraContext::exportDialog()
{
    if (!form2)
        form2 = new TForm2(prompt, owner);
    return *form2;
}

TForm3 &KinoraContext::informationDialog()
{
    if (!form3)
        form3 = new TForm3(prompt, owner);
    return *form3;
}

TXYZForm &KinoraContext::xyzDialog()
{
    if (!xyzForm)
        xyzForm = new TXYZForm(prompt, owner);
    return *xyzForm;
}

TMirrorForm &KinoraContext::mirrorDialog()
{
    if (!mirrorForm)
        mirrorForm = new TMirrorForm(prompt, owner);
    return *mirrorForm;
}

TForm5 &KinoraContext::colourDialog()
{
    if (!form5)
        form5 = new TForm5(hive, prompt, owner);
    return *form5;
}

TForm7 &KinoraContext::aboutBox()
{
    if (!form7)
        form7 = new TForm7(prompt, owner);
    return *form7;
}

TVUEViewForm &KinoraContext::legViewer()
{
    if (!vueViewForm)
        vueViewForm = new TVUEViewForm(owner);
    return *vueViewForm;
}

} // namespace kinora
