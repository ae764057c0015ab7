// Details of the document window and the dialogs found by trying the editor as a level maker.
#include "app/AboutDialog.h"
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "editing/ui/MirrorDialog.h"
#include "editing/ui/PathInfoDialog.h"
#include "editing/ui/TransformValuesDialog.h"
#include "exchange/ui/VueExportDialog.h"
#include "settings/ColourSettings.h"
#include "support/MemoryHive.h"
#include "view/ui/ColourSchemeDialog.h"

#include "support/FakePrompt.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace kinora;

namespace {

struct Editor
{
    MemoryHive hive;
    FakePrompt prompt;
    std::unique_ptr<KinoraContext> context;
    std::unique_ptr<MainWindow> frame;

    Editor()
    {
        ColourValues colours = ColourValues::filled(0x000000);
        colours.sLine = 0x00FF00;
        saveColours(hive, colours);
        context = std::make_unique<KinoraContext>(hive, prompt);
        frame = std::make_unique<MainWindow>(*context, QStringList());
        createSharedWindows(*context);
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
};

QStringList recentCaptions(QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        if (action->objectName().startsWith(QLatin1String("recentFile")))
            captions << action->text();
    return captions;
}

} // namespace

class TstRoughEdges : public QObject
{
    Q_OBJECT

private slots:
    void documentFileMenuShowsTheRecentFiles()
    {
        Editor e;
        e.frame->addRecentFile(QStringLiteral("/levels/first.knr"));
        e.frame->addRecentFile(QStringLiteral("/levels/second.knr"));
        e.frame->newDocument();
        QMenu *menu = e.frame->activeDocument()->findChild<QMenu *>(QStringLiteral("fileMenu"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        QCOMPARE(recentCaptions(*menu),
                 (QStringList {"&1 " + QDir::toNativeSeparators("/levels/second.knr"),
                               "&2 " + QDir::toNativeSeparators("/levels/first.knr")}));
        // Above Exit, as in the frame's own File menu.
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.constLast()->objectName(), QStringLiteral("exitAction"));
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        QCOMPARE(actions.at(actions.size() - 3)->objectName(), QStringLiteral("recentFile2"));

        e.frame->addRecentFile(QStringLiteral("/levels/third.knr"));
        emit menu->aboutToShow();
        QCOMPARE(recentCaptions(*menu).size(), 3);
        QCOMPARE(recentCaptions(*menu).constFirst(),
                 "&1 " + QDir::toNativeSeparators(QStringLiteral("/levels/third.knr")));
    }

    void gridCellEditingReplacesTheTextAndCountsAsUnsaved()
    {
        Editor e;
        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        form->model().edit([](PathDocument &d) {
            PathVertex v;
            v.scale = 1.0;
            d.append(v);
        });
        form->model().setModified(false);
        auto *cell = form->findChild<QLineEdit *>(QStringLiteral("vertexGridCell0"));
        auto *accept = e.frame->findChild<QWidget *>(QStringLiteral("applyEditsButton"));
        auto *undo = e.frame->findChild<QWidget *>(QStringLiteral("revertEditsButton"));
        QVERIFY(cell && accept && undo);
        QCOMPARE(cell->text(), QStringLiteral("0.000"));
        QVERIFY(!accept->isEnabled() && !undo->isEnabled());

        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 2, 5));
        QTRY_COMPARE(cell->selectedText(), QStringLiteral("0.000"));
        QTest::keyClicks(cell, QStringLiteral("50"));
        QCOMPARE(cell->text(), QStringLiteral("50")); // not "0.005" or "0.00050"
        QVERIFY(cell->property("pending").toBool());
        QVERIFY(accept->isEnabled() && undo->isEnabled());
        QVERIFY(form->hasPendingVertexEdits());

        // Closing with the typed value asks, although the document itself is unchanged.
        QVERIFY(!form->document().modified);
        e.prompt.answers.push_back(MessageAnswer::Cancel);
        QVERIFY(!form->confirmClose());
        QCOMPARE(e.prompt.messages.size(), 1);

        form->revertVertexEdits();
        QCOMPARE(cell->text(), QStringLiteral("0.000"));
        QVERIFY(!cell->property("pending").toBool());
        QVERIFY(!accept->isEnabled());
        QVERIFY(form->confirmClose());
        QCOMPARE(e.prompt.messages.size(), 1);
    }

    void surfaceFillsAWindowOpenedWhileAnotherIsMaximised()
    {
        Editor e;
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        QCoreApplication::processEvents();
        auto *surface = form->findChild<QWidget *>(QStringLiteral("surface"));
        auto *frame = form->findChild<QWidget *>(QStringLiteral("surfaceFrame"));
        QVERIFY(surface && frame);
        // The surface fills its frame but for the two scroll bars and the frame's line.
        QVERIFY2(surface->width() >= frame->width() - 16 - 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(surface->width()).arg(frame->width())));
        QVERIFY(surface->height() >= frame->height() - 16 - 2);
        QCOMPARE(form->view().surfaceWidth, surface->width());
        QCOMPARE(form->view().surfaceHeight, surface->height());
    }

    void newWindowOpensAtTheStoredSize()
    {
        Editor e;
        e.frame->newDocument();
        QWidget *first = e.frame->activeDocument()->parentWidget();
        first->resize(520, 410);
        QCoreApplication::processEvents();
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        QCOMPARE(e.frame->activeDocument()->parentWidget()->size(), QSize(520, 410));
    }

    void dialogsHaveNoMaximiseButton()
    {
        Editor e;
        const QList<QDialog *> dialogs {
            &e.context->colourDialog(),          &e.context->aboutBox(),
            &e.context->transformValuesDialog(), &e.context->mirrorDialog(),
            &e.context->exportDialog(),          &e.context->informationDialog()};
        for (const QDialog *dialog : dialogs) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint),
                     qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint),
                     qPrintable(dialog->objectName()));
        }
    }

    void aboutShowsVersionAndLicence()
    {
        Editor e;
        AboutDialog &about = e.context->aboutBox();
        auto *version = about.findChild<QLabel *>(QStringLiteral("version"));
        auto *licence = about.findChild<QLabel *>(QStringLiteral("licence"));
        QVERIFY(version && licence);
        QCOMPARE(version->text(), QStringLiteral("Version " KINORA_VERSION));
        QVERIFY(licence->text().contains(QStringLiteral("Freeware")));
    }
};

QTEST_MAIN(TstRoughEdges)
#include "tst_RoughEdges.moc"
