/*
 * Shows the HTML manual from the program's resources in a text browser with its own history. Pages
 * are named in a short form such as "windows.html#preview": manualPageFor() yields it for an
 * object name, showPage() turns it into a resource URL, and currentPage() turns the browser's URL
 * back into it. The browser holds the only record of the current page, so links, buttons and
 * showPage() all stay in step.
 */
#include "ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <map>

// Q_INIT_RESOURCE declares a function and calls it, so it must stand outside any namespace; inside
// kinora the name would not link. The call makes sure the resources are registered even when they
// come from a static library.
static void initManualOutsideNamespace()
{
    Q_INIT_RESOURCE(manual);
}

namespace kinora {

namespace {

// The "#" in `page` becomes the URL's fragment, which the browser scrolls to.
QUrl manualUrl(const QString &page)
{
    return QUrl(QStringLiteral("qrc:/manual/") + page);
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // Must come before the first setSource() below, which reads a page from these resources.
    initManualOutsideNamespace();
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Kinora Manual"));
    resize(720, 640);

    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_forward = new QPushButton(QStringLiteral("&Forward"), this);
    m_forward->setObjectName(QStringLiteral("forwardButton"));
    m_contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_contents->setObjectName(QStringLiteral("contentsButton"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("manualBrowser"));
    m_browser->setOpenLinks(true);
    // Links are followed inside this window; none is handed to the desktop's web browser.
    m_browser->setOpenExternalLinks(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_contents);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);

    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    // Contents is an ordinary page change that enters the history, so Back returns to the page
    // left.
    connect(m_contents, &QPushButton::clicked, this,
            [this] { m_browser->setSource(manualUrl(QStringLiteral("index.html"))); });
    // The browser's history alone decides whether Back and Forward are enabled. These connections
    // are made before the first page is loaded, so no change is missed.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    // A plain QWidget does not close on Escape as a QDialog does. WA_DeleteOnClose is not set
    // here, so closing only hides the window, and showPage() can bring it back with its history.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_browser->setSource(manualUrl(QStringLiteral("index.html")));
}

// The page is set before the window appears, so the former page does not flash up. raise() and
// activateWindow() matter when the window is already open behind another, where show() alone
// changes nothing.
void HelpWindow::showPage(const QString &page)
{
    m_browser->setSource(manualUrl(page));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentPage() const
{
    // The path "/manual/windows.html" gives "windows.html", and a fragment "preview" makes it
    // "windows.html#preview". After a link has been followed this is the link's target, not the
    // last page given to showPage().
    QString page = m_browser->source().path().section(QLatin1Char('/'), -1);
    if (!m_browser->source().fragment().isEmpty())
        page += QLatin1Char('#') + m_browser->source().fragment();
    return page;
}

// Keys are compared exactly, case included. Renaming a window's objectName without changing its
// key here raises no error: its help just opens at the contents. Several dialogs may share one
// anchor, as the two transform dialogs do.
QString manualPageFor(const QString &objectName)
{
    static const std::map<QString, QString> pages {
        {QStringLiteral("mainWindow"), QStringLiteral("windows.html#main")},
        {QStringLiteral("documentWindow"), QStringLiteral("windows.html#document")},
        {QStringLiteral("sideView"), QStringLiteral("windows.html#side-view")},
        {QStringLiteral("eyeView"), QStringLiteral("windows.html#eye-view")},
        {QStringLiteral("threeDView"), QStringLiteral("windows.html#three-d-view")},
        {QStringLiteral("previewWindow"), QStringLiteral("windows.html#preview")},
        {QStringLiteral("vueExportDialog"), QStringLiteral("windows.html#export")},
        {QStringLiteral("vueImportDialog"), QStringLiteral("windows.html#import")},
        {QStringLiteral("gobEntryDialog"), QStringLiteral("windows.html#import")},
        {QStringLiteral("mirrorDialog"), QStringLiteral("windows.html#transforms")},
        {QStringLiteral("transformValuesDialog"), QStringLiteral("windows.html#transforms")},
        {QStringLiteral("pathInfoDialog"), QStringLiteral("windows.html#information")},
        {QStringLiteral("retimeDialog"), QStringLiteral("windows.html#retime")},
        {QStringLiteral("setHeightDialog"), QStringLiteral("windows.html#set-height")},
        {QStringLiteral("preferencesDialog"), QStringLiteral("settings.html#preferences")},
        {QStringLiteral("pathCheckDialog"), QStringLiteral("windows.html#check")},
        {QStringLiteral("colourSchemeDialog"), QStringLiteral("windows.html#colours")},
        {QStringLiteral("recoveryDialog"), QStringLiteral("windows.html#recovery")},
        {QStringLiteral("aboutDialog"), QStringLiteral("windows.html#about")},
    };
    const auto it = pages.find(objectName);
    return it == pages.end() ? QStringLiteral("index.html") : it->second;
}

} // namespace kinora
