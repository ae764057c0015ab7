// The manual: its pages, links and pictures, the help window, and the words every command has.
#include "ShellFixture.h"

#include "app/AboutDialog.h"
#include "ui/HelpWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

namespace kinora {

class TestManual : public QObject
{
    Q_OBJECT

    static QString page(const QString &name)
    {
        QFile file(QStringLiteral(":/manual/") + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    // Every link of every page leads to a page of the manual and to an anchor that page has;
    // every picture is there.
    void linksAndPicturesLeadSomewhere()
    {
        HelpWindow window;
        QStringList pages;
        for (QDirIterator it(QStringLiteral(":/manual"), {QStringLiteral("*.html")}); it.hasNext();)
            pages << it.next().section(QLatin1Char('/'), -1);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        QVERIFY(pages.size() >= 6);
        static const QRegularExpression link(
            QStringLiteral("(href|src)=\"([^\"#]*)(#([^\"]*))?\""));
        for (const QString &name : pages) {
            const QString text = page(name);
            QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(name));
            for (auto m = link.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const QString target = match.captured(2).isEmpty() ? name : match.captured(2);
                QVERIFY2(QFile::exists(QStringLiteral(":/manual/") + target),
                         qPrintable(name + QStringLiteral(" -> ") + target));
                if (!match.captured(4).isEmpty())
                    QVERIFY2(page(target).contains(QStringLiteral("name=\"") + match.captured(4)
                                                   + QLatin1Char('"')),
                             qPrintable(name + QStringLiteral(" -> #") + match.captured(4)));
            }
        }
        // Every window's page is one of them.
        for (const char *object :
             {"mainWindow", "documentWindow", "previewWindow", "vueExportDialog", "pathCheckDialog",
              "colourSchemeDialog", "mirrorDialog", "retimeDialog", "setHeightDialog",
              "preferencesDialog"}) {
            const QString target = manualPageFor(QLatin1String(object));
            QVERIFY2(target != QStringLiteral("index.html"), object);
            QVERIFY(page(target.section(QLatin1Char('#'), 0, 0))
                        .contains(QStringLiteral("name=\"") + target.section(QLatin1Char('#'), 1)
                                  + QLatin1Char('"')));
        }
        window.showPage(QStringLiteral("windows.html#preview"));
        window.close();
        QCOMPARE(window.currentPage(), QStringLiteral("windows.html#preview"));
        QVERIFY(window.findChild<QTextBrowser *>()->toPlainText().contains(
            QStringLiteral("Preview Motion")));
    }

    // Every named command of the frame and of a path's window has a tooltip and a status tip.
    void everyActionSaysWhatItDoes()
    {
        ShellFixture f;
        f.start();
        f.control<QAction>("newAction")->trigger();
        QCOMPARE(f.documents().size(), 1);
        QStringList silent;
        for (QAction *action : f.frame->findChildren<QAction *>()) {
            if (action->isSeparator() || action->objectName().isEmpty())
                continue;
            if (action->statusTip().isEmpty() || action->toolTip().isEmpty())
                silent << action->objectName();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char(' '))));
        QCOMPARE(f.control<QAction>("zoomInAction")->statusTip(),
                 QStringLiteral("Doubles the zoom about the centre of the view"));
        QVERIFY(
            f.control<QAction>("mirrorAction")->toolTip().startsWith(QStringLiteral("Mirror (")));
    }

    // Help > Contents (F1) opens the manual on the page of the window in front; F1 in a dialog
    // opens the dialog's page above it.
    void helpOpensThePageOfTheWindowInFront()
    {
        ShellFixture f;
        f.start();
        QAction *contents = f.control<QAction>("helpContentsAction");
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        contents->trigger();
        auto *help = f.frame->findChild<HelpWindow *>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->currentPage(), QStringLiteral("windows.html#main"));
        f.control<QAction>("newAction")->trigger();
        contents->trigger();
        QCOMPARE(help->currentPage(), QStringLiteral("windows.html#document"));

        QDialog &about = f.context.aboutBox();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key_F1);
        auto *aboutHelp = about.findChild<HelpWindow *>();
        QVERIFY(aboutHelp && aboutHelp->isVisible());
        QCOMPARE(aboutHelp->currentPage(), QStringLiteral("windows.html#about"));
        aboutHelp->close();
        about.hide();
    }

    // The empty frame shows the start page; a path's window takes its place, and the page comes
    // back with the files opened last when the last window closes.
    void theStartPageFillsTheEmptyFrame()
    {
        ShellFixture f;
        f.start();
        auto *page = f.control<QWidget>("startPage");
        QVERIFY(page->isVisible());
        for (const char *button :
             {"startNewPath", "startOpen", "startLevelFromArchive", "startManual"})
            QVERIFY2(f.frame->findChild<QAbstractButton *>(QLatin1String(button)), button);
        f.control<QAbstractButton>("startNewPath")->click();
        QCOMPARE(f.documents().size(), 1);
        QTRY_VERIFY(!page->isVisible());
        f.control<QAction>("closeAllAction")->trigger();
        ShellFixture::settle();
        QTRY_VERIFY(page->isVisible());
    }
};

static RegisterTest<TestManual> registerManual;

} // namespace kinora

#include "tst_Manual.moc"
