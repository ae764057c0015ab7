/*
 * Builds a modal about box entirely in code: the constructor creates the widgets, wires the
 * buttons, then places everything in nested layouts and fits the window to them. OK closes the
 * dialog through accept(), while the two picture buttons show their texts through the UserPrompt
 * given at construction and leave the dialog open. The widgets are children of the dialog, so Qt
 * deletes them with it.
 */
#include "app/AboutDialog.h"

#include "ui/DialogFrame.h"

#include "ui/UserPrompt.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kinora {

AboutDialog::AboutDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    // The dialog and its widgets get object names, by which findChild() and style sheets can pick
    // them out; renaming one breaks such a lookup.
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Kinora"));
    setModal(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setFixedSize(41, 41);
    // Rendering at the screen's pixel ratio keeps the picture sharp: at ratio 2, 41 logical pixels
    // become 82 device pixels. The ratio is read once, here.
    m_icon->setPixmap(
        QIcon(QStringLiteral(":/kinora/kinora.svg")).pixmap(QSize(41, 41), devicePixelRatioF()));

    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(32);
    // Copied after weight and size are set, so the two halves of the name differ only in slant.
    QFont italic = name;
    italic.setItalic(true);
    m_nameStart = new QLabel(QStringLiteral("Kin"), this);
    m_nameStart->setObjectName(QStringLiteral("nameStart"));
    m_nameStart->setFont(italic);

    m_nameEnd = new QLabel(QStringLiteral("ora"), this);
    m_nameEnd->setObjectName(QStringLiteral("nameEnd"));
    m_nameEnd->setFont(name);

    m_nameRule = new QFrame(this);
    m_nameRule->setObjectName(QStringLiteral("nameRule"));
    m_nameRule->setFrameShape(QFrame::HLine);
    m_nameRule->setFrameShadow(QFrame::Raised);
    m_nameRule->setFixedSize(141, 2);

    // KINORA_VERSION must be a string literal macro, since it is joined to the text at compile
    // time.
    m_version = new QLabel(QStringLiteral("Version " KINORA_VERSION), this);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setFixedHeight(16);
    m_licence = new QLabel(QStringLiteral("Free software: GNU GPL, version 3 or later."), this);
    m_licence->setObjectName(QStringLiteral("licence"));
    m_licence->setFixedSize(225, 20);
    m_licence->setAlignment(Qt::AlignCenter);
    m_licence->setWordWrap(true);
    fitLabelText(*m_licence);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("description"));
    // Only a minimum, unlike the licence's fixed size, so the wrapped text can take more height
    // with a larger font.
    m_description->setMinimumSize(225, 49);
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setText(
        QStringLiteral("An editor for the motion paths of Dark Forces: lay out the "
                       "path from above and export it as a VUE script."));

    // Flat picture buttons with their caption under the picture.
    auto pictureButton = [this](const char *name, const char *picture, const QString &caption) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        // Keeps the picture buttons out of the Tab order and leaves the focus where it is when
        // they are clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(QStringLiteral(":/kinora/") + QLatin1String(picture)));
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(48, 48));
        return button;
    };
    m_freewareButton
        = pictureButton("freewareButton", "freeware.svg", QStringLiteral("Free\nSoftware"));
    // With a 48 pixel icon, a height of 89 leaves 41 for the two caption lines and the button's
    // own margins.
    m_freewareButton->setFixedSize(81, 89);
    m_thanksButton
        = pictureButton("thanksButton", "thanks.svg", QStringLiteral("Thanks To\nEveryone"));
    m_thanksButton->setFixedSize(81, 89);
    connect(m_freewareButton, &QToolButton::clicked, this, &AboutDialog::showFreewareNote);
    connect(m_thanksButton, &QToolButton::clicked, this, &AboutDialog::showThanks);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    m_okButton->setFixedSize(75, 25);
    // Enter presses OK.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // The icon beside the name, the rule under it (whatever height the face gives the name) and
    // the version; the licence, the description, the two picture buttons and OK below.
    auto *column = new QVBoxLayout(this);
    // The side margins and the 225 wide licence add up to 8 + 225 + 10 = 243, the width passed to
    // fitDialogToLayout() at the end.
    column->setContentsMargins(8, 8, 10, 8);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(19);
    header->addWidget(m_icon, 0, Qt::AlignTop);
    auto *title = new QVBoxLayout;
    title->setSpacing(0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(4, 0, 0, 0);
    nameRow->setSpacing(0);
    nameRow->addWidget(m_nameStart);
    nameRow->addWidget(m_nameEnd);
    // Takes the spare width, so the two halves of the name stay together and read as one word.
    nameRow->addStretch(1);
    title->addLayout(nameRow);
    title->addWidget(m_nameRule);
    title->addSpacing(3);
    title->addWidget(m_version);
    header->addLayout(title, 1);
    column->addLayout(header);
    column->addWidget(m_licence, 0, Qt::AlignHCenter);
    column->addSpacing(2);
    column->addWidget(m_description);
    column->addSpacing(7);
    auto *pictures = new QHBoxLayout;
    pictures->setContentsMargins(24, 0, 0, 0);
    pictures->setSpacing(15);
    pictures->addWidget(m_freewareButton);
    pictures->addWidget(m_thanksButton);
    pictures->addStretch(1);
    column->addLayout(pictures);
    column->addSpacing(15);
    column->addWidget(m_okButton, 0, Qt::AlignHCenter);
    // Spare height collects under OK instead of spreading the rows apart.
    column->addStretch(1);
    // Comes last because the layout must already hold all its rows when the dialog is fitted to
    // it.
    fitDialogToLayout(*this, 243, 281);
}

void AboutDialog::showFreewareNote()
{
    m_prompt.message(this, QStringLiteral("Kinora is free software"),
                     QStringLiteral("Kinora is free software: you may use it, copy it, change "
                                    "it and give it away under the terms of the GNU General "
                                    "Public License, version 3 or later. It comes with no "
                                    "warranty. The licence text is in the file LICENSE that "
                                    "comes with the program."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

void AboutDialog::showThanks()
{
    m_prompt.message(this, QStringLiteral("Thanks to everyone!"),
                     QStringLiteral("Thanks to everyone who made levels, tools and notes on the "
                                    "game's files, and to everyone who tried this editor."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace kinora
