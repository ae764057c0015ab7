#pragma once

class QWidget;

namespace kinora {

class RegistryHive;
class TForm2;
class TForm3;
class TForm5;
class TForm7;
class TMirrorForm;
class TVUEViewForm;
class TXYZForm;
class UserPrompt;

// What the windows of one run share: the settings hive, the prompt through which the user is
// asked and told things, and the windows that live for the whole run. The start-up creates the
// shared windows once, in order; the colour dialog is made earlier when a document window needs
// it before its turn (a file named on the command line opens while the frame is created).
class KinoraContext
{
public:
    KinoraContext(RegistryHive &hive, UserPrompt &prompt)
        : Hive(hive)
        , Prompt(prompt)
    {}
    KinoraContext(const KinoraContext &) = delete;
    KinoraContext &operator=(const KinoraContext &) = delete;

    RegistryHive &Hive;
    UserPrompt &Prompt;

    // The owner of the shared windows: the main frame once it exists. They are released with it.
    QWidget *Owner = nullptr;

    // Each shared window, made on first use: "Export As VUE", "VUE Information", "Object Color
    // Selection", the About box and the leg viewer.
    TForm2 &ExportDialog();
    TForm3 &InformationDialog();
    TForm5 &ColourDialog();
    TForm7 &AboutBox();
    TVUEViewForm &LegViewer();
    // The value dialog of Rotate, Scale and Translate, and the Mirror dialog.
    TXYZForm &XYZDialog();
    TMirrorForm &MirrorDialog();

    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TXYZForm *XYZForm = nullptr;
    TMirrorForm *MirrorForm = nullptr;

    TForm5 *Form5 = nullptr;
    TForm7 *Form7 = nullptr;
    TVUEViewForm *VUEViewForm = nullptr;
};

} // namespace kinora
