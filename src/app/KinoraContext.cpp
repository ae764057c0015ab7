#include "app/KinoraContext.h"

#include "app/TForm7.h"
#include "app/TVUEViewForm.h"
#include "view/ui/TForm5.h"

namespace kinora {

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
