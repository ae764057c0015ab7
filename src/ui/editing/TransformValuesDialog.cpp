#include "ui/editing/TransformValuesDialog.h"

#include "ui/CommandGuard.h"
#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kinora {

TransformValuesDialog::TransformValuesDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("transformValuesDialog"));
    m_valuesPanel = makeLoweredPanel(this, QStringLiteral("valuesPanel"));
    auto *grid = new QGridLayout(m_valuesPanel);
    // Inside the panel's bevel: the captions 16 pixels from its left edge, the rows 24 apart.
    grid->setContentsMargins(15, 7, 15, 7);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    struct Row
    {
        Axis axis;
        const char *caption;
        const char *labelName;
        const char *editName;
        QLabel **label;
        QLineEdit **edit;
    };
    const Row rows[AxisCount] = {
        {Axis::X, "X:", "xLabel", "xEdit", &m_xLabel, &m_xEdit},
        {Axis::Y, "Y:", "yLabel", "yEdit", &m_yLabel, &m_yEdit},
        {Axis::Z, "Z:", "zLabel", "zEdit", &m_zLabel, &m_zEdit},
    };
    for (const Row &row : rows) {
        const int line = static_cast<int>(row.axis);
        auto *label = new QLabel(QString::fromLatin1(row.caption), m_valuesPanel);
        label->setObjectName(QLatin1String(row.labelName));
        // The label stands on its edit's line and as tall as the edit, its text centred on it.
        label->setFixedSize(36, 21);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto *edit = new QLineEdit(m_valuesPanel);
        edit->setObjectName(QLatin1String(row.editName));
        edit->setFixedHeight(21);
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        label->setBuddy(edit);
        connect(edit, &QLineEdit::textChanged, this,
                [this, axis = row.axis](const QString &text) { setValueText(axis, text); });
        *row.label = label;
        *row.edit = edit;
    }

    grid->setRowStretch(AxisCount, 1);

    m_okButton = makeLaidOutButton(this, QStringLiteral("okButton"), QStringLiteral("OK"));
    m_cancelButton
        = makeLaidOutButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    connect(m_okButton, &QPushButton::clicked, this, &TransformValuesDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &TransformValuesDialog::reject);

    // Below the numbers and the buttons: how far the transform reaches, shown by the ask that
    // offers it.
    m_scopePanel = new TransformScopePanel(this);
    m_scopePanel->hide();
    layOutPanelWithButtons(*this, *m_valuesPanel, {m_okButton, m_cancelButton}, m_scopePanel);
    fitDialogToLayout(*this, 356, 105);
}

std::optional<TransformOptions> TransformValuesDialog::ask(TransformKind kind,
                                                           const TransformOffer &offer)
{
    const bool withCentre = kind != TransformKind::Translate;
    m_scopePanel->start(offer, TransformCentre::PathBounds, true, withCentre);
    m_scopePanel->show();
    // The dialog grows by the panel, as tall as its layout needs for the controls shown.
    fitDialogToLayout(*this, 356, 105 + m_scopePanel->sizeHint().height());
    const std::optional<TransformValues> values = ask(kind);
    m_scopePanel->hide();
    fitDialogToLayout(*this, 356, 105);
    if (!values)
        return std::nullopt;
    return TransformOptions {*values, m_scopePanel->scope(),
                             withCentre ? m_scopePanel->turnsWithPath() : offer.turnWithPath};
}

std::optional<TransformValues> TransformValuesDialog::ask(TransformKind kind)
{
    // Starting the model also counts the use as cancelled until OK is pressed, so a dialog that
    // is closed without reaching reject() (or never shown) accepts nothing.
    m_model.start(kind);
    setWindowTitle(m_model.caption());
    resetToZero();
    // Rotate and Translate open at 0, Scale at 1: OK without typing leaves the path as it is.
    m_model.resetToNeutral();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        edit(axis)->setText(m_model.text(axis));
    m_xEdit->selectAll();
    m_prompt.execDialog(*this);
    if (!m_model.isAccepted())
        return std::nullopt;
    return m_model.values();
}

void TransformValuesDialog::resetToZero()
{
    m_model.resetToZero();
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z})
        edit(axis)->setText(m_model.text(axis));
    m_xEdit->setFocus();
}

QLineEdit *TransformValuesDialog::edit(Axis axis) const
{
    switch (axis) {
    case Axis::X:
        return m_xEdit;
    case Axis::Y:
        return m_yEdit;
    case Axis::Z:
        break;
    }
    return m_zEdit;
}

void TransformValuesDialog::setValueText(Axis axis, const QString &text)
{
    runCommand(m_prompt, this, [&] { m_model.setText(axis, text); });
    showValidity();
}

void TransformValuesDialog::showValidity()
{
    for (const Axis axis : {Axis::X, Axis::Y, Axis::Z}) {
        QLineEdit *field = edit(axis);
        markInvalid(*field, !m_model.readsAsNumber(axis), QStringLiteral("Not a number"));
    }
    m_okButton->setEnabled(m_model.allReadAsNumbers());
}

void TransformValuesDialog::accept()
{
    if (!m_model.allReadAsNumbers())
        return; // a marked edit must be mended first
    // Headings turn about Y only; the dialog stays open for the numbers to be mended.
    if (!m_scopePanel->isHidden() && m_model.kind() == TransformKind::Rotate
        && m_scopePanel->turnsWithPath()
        && (m_model.values().x != 0.0 || m_model.values().z != 0.0)) {
        showError(m_prompt, this,
                  QStringLiteral("Turning headings and curves with the path takes a turn about "
                                 "Y only: clear X and Z, or clear \"Turn headings and curves "
                                 "with the path\""));
        return;
    }
    m_model.accept();
    QDialog::accept();
}

void TransformValuesDialog::reject()
{
    // Cancel and the close box alike.
    m_model.cancel();
    QDialog::reject();
}

void TransformValuesDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter presses OK (while it is allowed), Escape Cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (m_okButton->isEnabled())
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
