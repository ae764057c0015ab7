/*
 * Builds the fixed-size modal About box and answers its three buttons. The two picture buttons
 * each open a message through the UserPrompt passed to the constructor, with the dialog as parent,
 * and leave the dialog open. OK accepts and closes it. The prompt is held by reference, so it must
 * outlive the dialog.
 */
#include "app/TForm7.h"

#include "app/TExplorerButton.h"
#include "view/ui/UserPrompt.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinora {

TForm7::TForm7(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("About Kinora"));
    setFixedSize(243, 281);
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 41, 41);
    // The pixmap is requested with the screen's pixel ratio so that the icon stays sharp on scaled
    // displays.
    Image1->setPixmap(
        QIcon(QStringLiteral(":/kinora/kinora.svg")).pixmap(QSize(41, 41), devicePixelRatioF()));

    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(32);
    // The italic font is a copy, so the name's second half can still use the upright one.
    QFont italic = name;
    italic.setItalic(true);
    Label2 = new QLabel(QStringLiteral("Kin"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(italic);
    // The label must take the size of its text here, because its width places the second half of
    // the name below.
    Label2->adjustSize();
    Label2->move(72, 8);
    Label1 = new QLabel(QStringLiteral("ora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(name);
    Label1->adjustSize();
    // Puts "ora" directly after "Kin" whatever font is really used: if "Kin" is 50 pixels wide, it
    // starts at 72 + 50 = 122.
    Label1->move(72 + Label2->width(), 8);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Raised);
    Bevel1->setGeometry(68, 44, 141, 2);

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(8, 88, 225, 49);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    Label5->setText(QStringLiteral("An editor for the motion paths of Dark Forces: lay out the "
                                   "path from above and export it as a VUE script."));

    FWBut = new TExplorerButton(QStringLiteral("FWBut"), QStringLiteral(":/kinora/freeware.svg"),
                                QStringLiteral("FreeWare?"), QString(), this);
    FWBut->setGeometry(32, 144, 81, 89);
    FWBut->setIconSize(QSize(48, 48));
    ThankBut = new TExplorerButton(QStringLiteral("ThankBut"),
                                   QStringLiteral(":/kinora/thanks.svg"),
                                   QStringLiteral("Thanks To\nEveryone"), QString(), this);
    ThankBut->setGeometry(128, 144, 81, 89);
    ThankBut->setIconSize(QSize(48, 48));
    connect(FWBut, &QToolButton::clicked, this, [this] { FWButClick(); });
    connect(ThankBut, &QToolButton::clicked, this, [this] { ThankButClick(); });

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    BitBtn1->setGeometry(84, 248, 75, 25);
    // Makes Enter press OK.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // Centres within the area left free by taskbars and docks. With no primary screen the position
    // is left to the system.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm7::FWButClick()
{
    // The dialog is passed as the message's parent, so the message belongs to it rather than to
    // the main frame.
    m_prompt.Message(this, QStringLiteral("Kinora is FREEWARE?"),
                     QStringLiteral("Yes. Kinora costs nothing: use it, copy it and give it to "
                                    "anyone who builds levels."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

void TForm7::ThankButClick()
{
    m_prompt.Message(this, QStringLiteral("Thanks to everyone!"),
                     QStringLiteral("Thanks to everyone who made levels, tools and notes on the "
                                    "game's files, and to everyone who tried this editor."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace kinora
