/*
 * Builds a page of command buttons and reports each click as a signal, opening nothing itself. The
 * constructor lays out the fixed part once: title, subtitle, four buttons and an empty box for
 * recent files. showRecentFiles() then refills that box and can be called again whenever the list
 * changes.
 */
#include "app/StartPage.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kinora {

namespace {

// Appends the button to the end of the layout, so the order of the calls is the order on the page.
// The caller connects the click; the parent widget owns the button.
QCommandLinkButton *addButton(QWidget *parent, QVBoxLayout *layout, const char *name,
                              const QString &text, const QString &description)
{
    auto *button = new QCommandLinkButton(text, description, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

StartPage::StartPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("startPage"));
    setAutoFillBackground(true);

    auto *title = new QLabel(QStringLiteral("Kinora " KINORA_VERSION), this);
    title->setObjectName(QStringLiteral("startTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    auto *subtitle = new QLabel(
        QStringLiteral("Motion paths for Dark Forces: lay a path out over a level, preview it "
                       "and export it as a VUE script."),
        this);
    subtitle->setWordWrap(true);

    auto *column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addSpacing(12);
    auto *newPath = addButton(this, column, "startNewPath", QStringLiteral("New Path"),
                              QStringLiteral("An empty path in a new window"));
    auto *open = addButton(this, column, "startOpen", QStringLiteral("Open..."),
                           QStringLiteral("A path you have saved"));
    auto *level = addButton(this, column, "startLevelFromArchive",
                            QStringLiteral("Open Level from Archive..."),
                            QStringLiteral("A new path over a level of a GOB archive"));
    auto *manual = addButton(this, column, "startManual", QStringLiteral("The Manual"),
                             QStringLiteral("Getting started in five steps, and every command"));
    // Signals are connected to signals here: the click is passed straight on, and its checked
    // argument is dropped.
    connect(newPath, &QCommandLinkButton::clicked, this, &StartPage::newPathChosen);
    connect(open, &QCommandLinkButton::clicked, this, &StartPage::openChosen);
    connect(level, &QCommandLinkButton::clicked, this, &StartPage::levelFromArchiveChosen);
    connect(manual, &QCommandLinkButton::clicked, this, &StartPage::manualChosen);

    // The recent files have a widget of their own, so that they can be hidden together and rebuilt
    // without touching the fixed buttons.
    m_recentBox = new QWidget(this);
    m_recent = new QVBoxLayout(m_recentBox);
    m_recent->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(12);
    column->addWidget(m_recentBox);
    // Takes up the spare height below, which keeps the contents at the top of the page.
    column->addStretch(1);

    // The stretches 1, 3 and 1 centre the column and give it about three fifths of the width, some
    // 600 of 1000 pixels.
    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    row->addLayout(column, 3);
    row->addStretch(1);
}

void StartPage::showRecentFiles(const QStringList &paths)
{
    // Empties the box before refilling it. A layout item does not own its widget, so both are
    // deleted; takeAt(0) returns null once nothing is left, which ends the loop.
    while (QLayoutItem *item = m_recent->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // With no paths the whole box is hidden, so no heading stands over an empty list.
    m_recentBox->setVisible(!paths.isEmpty());
    if (paths.isEmpty())
        return;
    m_recent->addWidget(new QLabel(QStringLiteral("Opened last:"), m_recentBox));
    int number = 0;
    for (const QString &path : paths) {
        auto *button = new QCommandLinkButton(
            QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()),
            m_recentBox);
        // Numbered from 1 in list order, and afresh at each call: the first path is always
        // startRecent1.
        button->setObjectName(QStringLiteral("startRecent%1").arg(++number));
        // The path is captured by value, since the click comes long after the loop and the
        // caller's list may be gone.
        connect(button, &QCommandLinkButton::clicked, this,
                [this, path] { emit recentFileChosen(path); });
        m_recent->addWidget(button);
    }
}

} // namespace kinora
