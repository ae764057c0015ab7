// The manual: its pages, links and pictures, the help window, and the words every command has.
#include "ShellFixture.h"

#include "ui/HelpWindow.h"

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
        for (const char *object : {"mainWindow", "documentWindow", "previewWindow",
                                   "vueExportDialog", "pathCheckDialog", "colourSchemeDialog"}) {
            const QString target = manualPageFor(QLatin1String(object));
            QVERIFY2(target != QStringLiteral("index.html"), object);
            QVERIFY(page(target.section(QLatin1Char('#'), 0, 0))
                        .contains(QStringLiteral("name=\"") + target.section(QLatin1Char('#'), 1)
                                  + QLatin1Char('"')));
        }
        window.showPage(QStringLiteral("windows.html#preview"));
        QCOMPARE(window.currentPage(), QStringLiteral("windows.html#preview"));
        QVERIFY(window.findChild<QTextBrowser *>()->toPlainText().contains(
            QStringLiteral("Preview Motion")));
    }
};

static RegisterTest<TestManual> registerManual;

} // namespace kinora

#include "tst_Manual.moc"
