#include "app/KinoraContext.h"

#include "app/TForm7.h"
#include "app/TVUEViewForm.h"
#include "editing/ui/TForm3.h"
#include "editing/ui/TMirrorForm.h"
#include "editing/ui/TXYZForm.h"
#include "exchange/ui/TForm2.h"
#include "view/ui/TForm5.h"

namespace kinora {

TForm2 &KinoraContext::ExportDialog()
{
    if (!Form2)
        Form2 = new TForm2(Prompt, Owner);
    return *Form2;
}

TForm3 &KinoraContext::InformationDialog()
{
    if (!Form3)
        Form3 = new TForm3(Prompt, Owner);
    return *Form3;
}

TXYZForm &KinoraContext::XYZDialog()
{
    if (!XYZForm)
        XYZForm = new TXYZForm(Prompt, Owner);
    return *XYZForm;
}

TMirrorForm &KinoraContext::MirrorDialog()
{
    if (!MirrorForm)
        MirrorForm = new TMirrorForm(Prompt, Owner);
    return *MirrorForm;
}

TForm5 &KinoraContext::ColourDialog()
{
    if (!Form5)
        Form5 = new TForm5(Hive, Prompt, Owner);
    return *Form5;
}

TForm7 &KinoraContext::AboutBox()
{
    if (!Form7)
        Form7 = new TForm7(Prompt, Owner);
    return *Form7;
}

TVUEViewForm &KinoraContext::LegViewer()
{
    if (!VUEViewForm)
        VUEViewForm = new TVUEViewForm(Owner);
    return *VUEViewForm;
}

} // namespace kinora
