#include "ui/editing/MirrorDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace kinora {

MirrorDialog::MirrorDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("mirrorDialog"));
    setWindowTitle(QString::fromLatin1(MirrorCaption));

    m_axesPanel = makeLoweredPanel(this, QStringLiteral("axesPanel"), QRect(8, 8, 257, 89));
    struct Row
    {
        Axis axis;
        const char *name;
        QCheckBox **box;
    };
    const Row rows[AxisCount] = {
        {Axis::X, "xCheck", &m_xCheck},
        {Axis::Y, "yCheck", &m_yCheck},
        {Axis::Z, "zCheck", &m_zCheck},
    };
    for (const Row &row : rows) {
        auto *box = new QCheckBox(MirrorModel::axisCaption(row.axis), m_axesPanel);
        box->setObjectName(QLatin1String(row.name));
        box->setGeometry(16, 8 + 24 * static_cast<int>(row.axis), 233, 17);
        connect(box, &QCheckBox::toggled, this,
                [this, axis = row.axis](bool checked) { m_model.setChecked(axis, checked); });
        *row.box = box;
    }

    m_okButton = makeDialogButton(this, QStringLiteral("okButton"), QStringLiteral("OK"),
                                  QRect(280, 8, 75, 25));
    m_cancelButton = makeDialogButton(this, QStringLiteral("cancelButton"),
                                      QStringLiteral("Cancel"), QRect(280, 36, 75, 25));
    connect(m_okButton, &QPushButton::clicked, this, &MirrorDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &MirrorDialog::reject);

    // Below the axes: how far the flip reaches, as tall as its layout needs.
    m_scopePanel = new TransformScopePanel(this);
    m_scopePanel->start(TransformOffer(), TransformCentre::Origin, false, true);
    const int scopeHeight = m_scopePanel->sizeHint().height();
    m_scopePanel->setGeometry(8, 105, 340, scopeHeight);
    setFixedDialogSize(*this, 356, 105 + scopeHeight + 8);
}

std::optional<MirrorOptions> MirrorDialog::ask(const TransformOffer &offer)
{
    m_scopePanel->start(offer, TransformCentre::Origin, false, true);
    if (!execute())
        return std::nullopt;
    return MirrorOptions {axes(), m_scopePanel->scope(), m_scopePanel->turnsWithPath()};
}

QCheckBox *MirrorDialog::checkBox(Axis axis) const
{
    switch (axis) {
    case Axis::X:
        return m_xCheck;
    case Axis::Y:
        return m_yCheck;
    case Axis::Z:
        break;
    }
    return m_zCheck;
}

bool MirrorDialog::execute()
{
    // Counted as cancelled until OK is pressed, also when the dialog closes without reject().
    m_model.cancel();
    m_model.clear();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        checkBox(axis)->setChecked(m_model.isChecked(axis));
    m_prompt.execDialog(*this);
    return m_model.isAccepted();
}

void MirrorDialog::accept()
{
    m_model.accept();
    QDialog::accept();
}

void MirrorDialog::reject()
{
    // Cancel and the close box alike.
    m_model.cancel();
    QDialog::reject();
}

void MirrorDialog::keyPressEvent(QKeyEvent *event)
{
    // No default or cancel button: Enter and Escape do nothing.
    if (isDialogKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
