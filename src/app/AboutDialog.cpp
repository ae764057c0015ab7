#include "app/AboutDialog.h"

#include "app/ToolbarButton.h"
#include "ui/UserPrompt.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinora {

AboutDialog::AboutDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("About Kinora"));
    setFixedSize(243, 281);
    setModal(true);

    image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(8, 8, 41, 41);
    image1->setPixmap(
        QIcon(QStringLiteral(":/kinora/kinora.svg")).pixmap(QSize(41, 41), devicePixelRatioF()));

    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(32);
    QFont italic = name;
    italic.setItalic(true);
    label2 = new QLabel(QStringLiteral("Kin"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFont(italic);
    label2->adjustSize();
    label2->move(72, 8);
    label1 = new QLabel(QStringLiteral("ora"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(name);
    label1->adjustSize();
    label1->move(72 + label2->width(), 8);

    bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Raised);
    bevel1->setGeometry(68, 44, 141, 2);

    label5 = new QLabel(this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setGeometry(8, 88, 225, 49);
    label5->setAlignment(Qt::AlignCenter);
    label5->setWordWrap(true);
    label5->setText(QStringLiteral("An editor for the motion paths of Dark Forces: lay out the "
                                   "path from above and export it as a VUE script."));

    fwBut = new ToolbarButton(QStringLiteral("FWBut"), QStringLiteral(":/kinora/freeware.svg"),
                                QStringLiteral("FreeWare?"), QString(), this);
    fwBut->setGeometry(32, 144, 81, 89);
    fwBut->setIconSize(QSize(48, 48));
    thankBut = new ToolbarButton(QStringLiteral("ThankBut"),
                                   QStringLiteral(":/kinora/thanks.svg"),
                                   QStringLiteral("Thanks To\nEveryone"), QString(), this);
    thankBut->setGeometry(128, 144, 81, 89);
    thankBut->setIconSize(QSize(48, 48));
    connect(fwBut, &QToolButton::clicked, this, [this] { fwButClick(); });
    connect(thankBut, &QToolButton::clicked, this, [this] { thankButClick(); });

    bitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    bitBtn1->setGeometry(84, 248, 75, 25);
    bitBtn1->setDefault(true);
    connect(bitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutDialog::fwButClick()
{
    m_prompt.message(this, QStringLiteral("Kinora is FREEWARE?"),
                     QStringLiteral("Yes. Kinora costs nothing: use it, copy it and give it to "
                                    "anyone who builds levels."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

void AboutDialog::thankButClick()
{
    m_prompt.message(this, QStringLiteral("Thanks to everyone!"),
                     QStringLiteral("Thanks to everyone who made levels, tools and notes on the "
                                    "game's files, and to everyone who tried this editor."),
                     MessageIcon::Warning, MessageButtons::Ok);
}

} // namespace kinora
