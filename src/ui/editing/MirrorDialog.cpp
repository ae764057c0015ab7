/*
 * Asks which of X, Y and Z to flip and how far the flip reaches, and hands the answer back as a
 * value. The constructor builds the axis boxes, the buttons and the scope panel; ask() resets
 * them, runs the dialog and reads the result once it has closed. A toggled box writes straight
 * into the model, and accept() and reject() mark the model before the dialog closes, so ask() goes
 * by the model and not by the dialog's result code.
 */
#include "ui/editing/MirrorDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinora {

MirrorDialog::MirrorDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("mirrorDialog"));
    setWindowTitle(QString::fromLatin1(MirrorCaption));
    m_axesPanel = makeLoweredPanel(this, QStringLiteral("axesPanel"));
    auto *boxes = new QVBoxLayout(m_axesPanel);
    // Inside the panel's bevel: the boxes 16 pixels from its left edge, 24 apart.
    boxes->setContentsMargins(15, 7, 7, 7);
    boxes->setSpacing(7);
    struct Row
    {
        Axis axis;
        const char *name;
        // Points at the member pointer itself, so that the loop below can store each new box in
        // its member.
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
        box->setFixedHeight(17); // the rows' designed height
        boxes->addWidget(box);
        // The axis is captured by value: the rows are gone when the constructor returns, long
        // before a box is toggled.
        connect(box, &QCheckBox::toggled, this,
                [this, axis = row.axis](bool checked) { m_model.setChecked(axis, checked); });
        *row.box = box;
    }
    boxes->addStretch(1);

    m_okButton = makeLaidOutButton(this, QStringLiteral("okButton"), QStringLiteral("OK"));
    m_cancelButton
        = makeLaidOutButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    connect(m_okButton, &QPushButton::clicked, this, &MirrorDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &MirrorDialog::reject);

    // Below the axes and the buttons: how far the flip reaches.
    m_scopePanel = new TransformScopePanel(this);
    // Started before the size hint is read for the dialog's height below; ask() starts it again
    // with the real offer.
    m_scopePanel->start(TransformOffer(), TransformCentre::Origin, false, true);
    layOutPanelWithButtons(*this, *m_axesPanel, {m_okButton, m_cancelButton}, m_scopePanel);
    fitDialogToLayout(*this, 356, 105 + m_scopePanel->sizeHint().height());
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

std::optional<MirrorAxes> MirrorDialog::ask()
{
    const std::optional<MirrorOptions> options = ask(TransformOffer());
    if (!options)
        return std::nullopt;
    return options->axes;
}

std::optional<MirrorOptions> MirrorDialog::ask(const TransformOffer &offer)
{
    m_scopePanel->start(offer, TransformCentre::Origin, false, true);
    // Counted as cancelled until OK is pressed, also when the dialog closes without reject().
    m_model.cancel();
    // The model is cleared before the boxes are copied from it. A box still ticked from an earlier
    // use then emits toggled, which writes back the state just read.
    m_model.clear();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        checkBox(axis)->setChecked(m_model.isChecked(axis));
    m_prompt.execDialog(*this);
    if (!m_model.isAccepted())
        return std::nullopt;
    return MirrorOptions {m_model.axes(), m_scopePanel->scope(), m_scopePanel->turnsWithPath()};
}

void MirrorDialog::accept()
{
    // Marked before the base class closes the dialog, so that ask() finds the answer when
    // execDialog() returns.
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
        // Returning here keeps the key from QDialog, which would call reject() on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
