#pragma once

class QWidget;

namespace kinora {

class RegistryHive;
class VueExportDialog;
class PathInfoDialog;
class ColourSchemeDialog;
class AboutDialog;
class MirrorDialog;
class PreviewWindow;
class TransformValuesDialog;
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
    VueExportDialog &exportDialog();
    PathInfoDialog &informationDialog();
    ColourSchemeDialog &colourDialog();
    AboutDialog &aboutBox();
    PreviewWindow &legViewer();
    // The value dialog of Rotate, Scale and Translate, and the Mirror dialog.
    TransformValuesDialog &xyzDialog();
    MirrorDialog &mirrorDialog();

    VueExportDialog *form2 = nullptr;
    PathInfoDialog *form3 = nullptr;
    TransformValuesDialog *xyzForm = nullptr;
    MirrorDialog *mirrorForm = nullptr;

    ColourSchemeDialog *form5 = nullptr;
    AboutDialog *form7 = nullptr;
    PreviewWindow *vueViewForm = nullptr;
};

} // namespace kinora
