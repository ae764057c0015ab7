#include "ui/editing/TransformScopePanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinora {

TransformScopePanel::TransformScopePanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("scopePanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);

    m_turnCheck = new QCheckBox(QStringLiteral("Turn headings and curves with the path"), this);
    m_turnCheck->setObjectName(QStringLiteral("turnCheck"));
    m_centreLabel = new QLabel(this);
    m_centreLabel->setObjectName(QStringLiteral("centreLabel"));
    m_pathCentreButton = new QRadioButton(QStringLiteral("&Path"), this);
    m_pathCentreButton->setObjectName(QStringLiteral("pathCentreButton"));
    m_selectionCentreButton = new QRadioButton(QStringLiteral("S&election"), this);
    m_selectionCentreButton->setObjectName(QStringLiteral("selectionCentreButton"));
    m_originButton = new QRadioButton(QStringLiteral("&Origin"), this);
    m_originButton->setObjectName(QStringLiteral("originButton"));
    m_centreGroup = new QButtonGroup(this);
    m_centreGroup->addButton(m_pathCentreButton, int(TransformCentre::PathBounds));
    m_centreGroup->addButton(m_selectionCentreButton, int(TransformCentre::SelectionBounds));
    m_centreGroup->addButton(m_originButton, int(TransformCentre::Origin));
    m_reachLabel = new QLabel(this);
    m_reachLabel->setObjectName(QStringLiteral("reachLabel"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(4);
    layout->addWidget(m_turnCheck);
    layout->addWidget(m_centreLabel);
    auto *centres = new QHBoxLayout;
    centres->addWidget(m_pathCentreButton);
    centres->addWidget(m_selectionCentreButton);
    centres->addWidget(m_originButton);
    centres->addStretch(1);
    layout->addLayout(centres);
    layout->addWidget(m_reachLabel);

    connect(m_centreGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showCentreText();
    });
}

void TransformScopePanel::start(const TransformOffer &offer, TransformCentre ownCentre,
                                bool selectionFirst, bool withCentre)
{
    m_selection = offer.selection;
    m_ownCentre = ownCentre;
    m_withCentre = withCentre;
    m_turnCheck->setChecked(offer.turnWithPath);
    const bool selected = m_selection.has_value();
    m_selectionCentreButton->setEnabled(selected);
    TransformCentre first
        = selected && selectionFirst ? TransformCentre::SelectionBounds : ownCentre;
    m_centreGroup->button(int(first))->setChecked(true);
    for (QWidget *w :
         {static_cast<QWidget *>(m_turnCheck), static_cast<QWidget *>(m_centreLabel),
          static_cast<QWidget *>(m_pathCentreButton),
          static_cast<QWidget *>(m_selectionCentreButton), static_cast<QWidget *>(m_originButton)})
        w->setVisible(withCentre);
    m_reachLabel->setText(
        selected
            ? QStringLiteral("Transforms the %1 selected vertices only.").arg(m_selection->size())
            : QStringLiteral("Transforms the whole path."));
    showCentreText();
}

void TransformScopePanel::showCentreText()
{
    QString text;
    switch (centre()) {
    case TransformCentre::PathBounds:
        text = QStringLiteral("Works about the centre of the path's bounds:");
        break;
    case TransformCentre::SelectionBounds:
        text = QStringLiteral("Works about the centre of the selection's bounds:");
        break;
    case TransformCentre::Origin:
        text = QStringLiteral("Works about the world origin:");
        break;
    }
    m_centreLabel->setText(text);
}

bool TransformScopePanel::turnsWithPath() const
{
    return m_turnCheck->isChecked();
}

TransformCentre TransformScopePanel::centre() const
{
    const int id = m_centreGroup->checkedId();
    return id < 0 ? m_ownCentre : TransformCentre(id);
}

TransformScope TransformScopePanel::scope() const
{
    TransformScope scope;
    scope.vertices = m_selection;
    if (!m_withCentre)
        return scope;
    scope.withOrientation = turnsWithPath();
    // The selection's centre of the whole path is the path's centre.
    TransformCentre chosen = centre();
    if (chosen == TransformCentre::SelectionBounds && !m_selection)
        chosen = TransformCentre::PathBounds;
    if (chosen != m_ownCentre)
        scope.centre = chosen;
    return scope;
}

} // namespace kinora
