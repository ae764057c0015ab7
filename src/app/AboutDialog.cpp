#include "app/AboutDialog.h"

#include "ui/DialogFrame.h"

#include "ui/UserPrompt.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace kinora {

AboutDialog::AboutDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("About Kinora"));
    setDialogWindowFlags(*this);
    setFixedSize(243, 281);
    setModal(true);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setGeometry(8, 8, 41, 41);
    m_icon->setPixmap(
        QIcon(QStringLiteral(":/kinora/kinora.svg")).pixmap(QSize(41, 41), devicePixelRatioF()));

    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(32);
    QFont italic = name;
    italic.setItalic(true);
    m_nameStart = new QLabel(QStringLiteral("Kin"), this);
    m_nameStart->setObjectName(QStringLiteral("nameStart"));
    m_nameStart->setFont(italic);
    m_nameStart->adjustSize();
    m_nameStart->move(72, 8);
    m_nameEnd = new QLabel(QStringLiteral("ora"), this);
    m_nameEnd->setObjectName(QStringLiteral("nameEnd"));
    m_nameEnd->setFont(name);
    m_nameEnd->adjustSize();
    m_nameEnd->move(72 + m_nameStart->width(), 8);

    m_nameRule = new QFrame(this);
    m_nameRule->setObjectName(QStringLiteral("nameRule"));
    m_nameRule->setFrameShape(QFrame::HLine);
    m_nameRule->setFrameShadow(QFrame::Raised);
    // Under the name whatever height the face gives it (Arial's stand-ins are a pixel taller).
    m_nameRule->setGeometry(68, std::max(44, m_nameStart->geometry().bottom() + 1), 141, 2);

    m_version = new QLabel(QStringLiteral("Version " KINORA_VERSION), this);
    m_version->setObjectName(QStringLiteral("version"));
    m_version->setGeometry(68, 50, 165, 16);
    m_licence = new QLabel(QStringLiteral("Free software: GNU GPL, version 3 or later."), this);
    m_licence->setObjectName(QStringLiteral("licence"));
    m_licence->setGeometry(8, 66, 225, 20);
    m_licence->setAlignment(Qt::AlignCenter);
    m_licence->setWordWrap(true);
    fitLabelText(*m_licence);

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setGeometry(8, 88, 225, 49);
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
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(QIcon(QStringLiteral(":/kinora/") + QLatin1String(picture)));
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(48, 48));
        return button;
    };
    m_freewareButton
        = pictureButton("freewareButton", "freeware.svg", QStringLiteral("Free\nSoftware"));
    m_freewareButton->setGeometry(32, 144, 81, 89);
    m_thanksButton
        = pictureButton("thanksButton", "thanks.svg", QStringLiteral("Thanks To\nEveryone"));
    m_thanksButton->setGeometry(128, 144, 81, 89);
    connect(m_freewareButton, &QToolButton::clicked, this, &AboutDialog::showFreewareNote);
    connect(m_thanksButton, &QToolButton::clicked, this, &AboutDialog::showThanks);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    m_okButton->setGeometry(84, 248, 75, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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
