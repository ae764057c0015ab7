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
        : hive(hive)
        , prompt(prompt)
    {}
    KinoraContext(const KinoraContext &) = delete;
    KinoraContext &operator=(const KinoraContext &) = delete;

    RegistryHive &hive;
    UserPrompt &prompt;

    // The owner of the shared windows: the main frame once it exists. They are released with it.
    QWidget *owner = nullptr;

    // Each shared window, made on first use: "Export As VUE", "VUE Information", "Object Color
    // Selection", the About box and the leg viewer.
    TForm2 &exportDialog();
    TForm3 &informationDialog();
    TForm5 &colourDialog();
    TForm7 &aboutBox();
    TVUEViewForm &legViewer();
    // The value dialog of Rotate, Scale and Translate, and the Mirror dialog.
    TXYZForm &xyzDialog();
    TMirrorForm &mirrorDialog();

    TForm2 *form2 = nullptr;
    TForm3 *form3 = nullptr;
    TXYZForm *xyzForm = nullptr;
    TMirrorForm *mirrorForm = nullptr;

    TForm5 *form5 = nullptr;
    TForm7 *form7 = nullptr;
    TVUEViewForm *vueViewForm = nullptr;
};

} // namespace kinora
