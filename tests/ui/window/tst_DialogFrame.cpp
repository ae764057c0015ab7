// The window buttons every dialog takes from the dialog frame: a title bar with a close button,
// never minimise or maximise.
#include "app/AboutDialog.h"
#include "app/KinoraContext.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/ColourSchemeDialog.h"

#include "ui/ShellFixture.h"

#include <QDialog>
#include <QTest>

using namespace kinora;

class TstDialogFrame : public QObject
{
    Q_OBJECT

private slots:
    // Gathers dialogs owned by the editor's context and others built here on the stack, and looks
    // at the window flags they ask for, not at what the window system draws.
    void dialogsHaveNoMaximiseButton()
    {
        ShellFixture e;
        // Comes before the dialogs below are taken from the context or built from its remembered
        // export settings.
        e.startEditor();
        VueExportDialog exportDialog(e.prompt, e.context.remembered().vueExport);
        TransformValuesDialog transformValuesDialog(e.prompt);
        MirrorDialog mirrorDialog(e.prompt);
        const QList<QDialog *> dialogs {&e.context.colourDialog(),
                                        &e.context.aboutBox(),
                                        &transformValuesDialog,
                                        &mirrorDialog,
                                        &exportDialog,
                                        &e.context.informationDialog()};
        for (const QDialog *dialog : dialogs) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            // Without this hint Qt adds its default title bar buttons, and the absence of the two
            // flags below would prove little. The object name in the message tells which dialog
            // failed.
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint),
                     qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint),
                     qPrintable(dialog->objectName()));
        }
    }
};

QTEST_MAIN(TstDialogFrame)
#include "tst_DialogFrame.moc"
