#include "ui/editing/VertexPanelWidget.h"
#include "ui/editing/VertexSlider.h"

#include "ui/editing/VertexPanelBinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>

namespace kinora {

namespace {

const char *const RowLabels[]
    = {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps", "B\u00e9z. Mag."};

} // namespace

VertexPanelWidget::VertexPanelWidget(VertexEditor &editor, UserPrompt &prompt, QWidget *errorParent,
                                     QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("vertexPanel"));
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(113);

    m_vertexPanelRule = new QFrame(this);
    m_vertexPanelRule->setObjectName(QStringLiteral("vertexPanelRule"));
    m_vertexPanelRule->setFrameShape(QFrame::HLine);
    m_vertexPanelRule->setFrameShadow(QFrame::Sunken);
    m_vertexPanelRule->setGeometry(0, 0, 113, 2);

    m_vertexCounter = new QLabel(this);
    m_vertexCounter->setObjectName(QStringLiteral("vertexCounter"));
    m_vertexCounter->setGeometry(8, 6, 97, 19);
    m_vertexCounter->setFrameShape(QFrame::Panel);
    m_vertexCounter->setFrameShadow(QFrame::Sunken);
    m_vertexCounter->setAlignment(Qt::AlignCenter);

    m_vertexSlider = new VertexSlider(this);
    m_vertexSlider->setObjectName(QStringLiteral("vertexSlider"));
    m_vertexSlider->setGeometry(0, 26, 112, 18);
    m_vertexSlider->setRange(0, 0);

    m_vertexGrid = new QTableWidget(9, 2, this);
    m_vertexGrid->setObjectName(QStringLiteral("vertexGrid"));
    m_vertexGrid->setGeometry(0, 56, 112, 166);
    m_vertexGrid->horizontalHeader()->hide();
    m_vertexGrid->verticalHeader()->hide();
    m_vertexGrid->horizontalHeader()->setMinimumSectionSize(1);
    m_vertexGrid->verticalHeader()->setMinimumSectionSize(1);
    m_vertexGrid->horizontalHeader()->setDefaultSectionSize(53);
    m_vertexGrid->verticalHeader()->setDefaultSectionSize(17);
    m_vertexGrid->setShowGrid(true);
    m_vertexGrid->setTextElideMode(Qt::ElideNone);
    m_vertexGrid->setWordWrap(false);
    m_vertexGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_vertexGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vertexGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int row = 0; row < 9; ++row) {
        auto *label = new QTableWidgetItem;
        // Column 0 is fixed: it holds the labels and cannot be edited or selected.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        m_vertexGrid->setItem(row, 0, label);
        m_vertexGrid->setItem(row, 1, new QTableWidgetItem);
    }

    m_legKindGroup = new QGroupBox(QStringLiteral("Kind"), this);
    m_legKindGroup->setObjectName(QStringLiteral("legKindGroup"));
    m_legKindGroup->setGeometry(0, 224, 112, 57);
    m_straightLegButton = new QRadioButton(QStringLiteral("Normal"), m_legKindGroup);
    m_straightLegButton->setObjectName(QStringLiteral("straightLegButton"));
    m_straightLegButton->setGeometry(8, 16, 100, 17);
    m_straightLegButton->setChecked(true);
    m_bezierLegButton = new QRadioButton(QString::fromUtf8("B\u00e9zier Curve"), m_legKindGroup);
    m_bezierLegButton->setObjectName(QStringLiteral("bezierLegButton"));
    m_bezierLegButton->setGeometry(8, 35, 100, 17);

    m_gradiatedCheck = new QCheckBox(QStringLiteral("Gradiated"), this);
    m_gradiatedCheck->setObjectName(QStringLiteral("gradiatedCheck"));
    m_gradiatedCheck->setGeometry(22, 288, 69, 17);
    m_gradiatedCheck->adjustSize();

    VertexPanelWidgets widgets;
    widgets.vertexCounter = m_vertexCounter;
    widgets.vertexSlider = m_vertexSlider;
    widgets.vertexGrid = m_vertexGrid;
    widgets.straightLegButton = m_straightLegButton;
    widgets.bezierLegButton = m_bezierLegButton;
    widgets.gradiatedCheck = m_gradiatedCheck;
    m_binding = new VertexPanelBinding(editor, widgets, prompt, errorParent);
    connect(m_binding, &VertexPanelBinding::pendingEditsChanged, this,
            &VertexPanelWidget::pendingEditsChanged);
    // Each cell of the grid's value column is a line edit of its own.
    for (int row = 0; row < m_vertexGrid->rowCount(); ++row)
        if (auto *cell = qobject_cast<QLineEdit *>(m_vertexGrid->cellWidget(row, 1)))
            connect(cell, &QLineEdit::textChanged, this, &VertexPanelWidget::cellTextChanged);
}

void VertexPanelWidget::labelRows()
{
    for (int row = 0; row < 9; ++row)
        m_vertexGrid->item(row, 0)->setText(QString::fromUtf8(RowLabels[row]));
}

void VertexPanelWidget::applyVertexEdits()
{
    m_binding->applyVertexEdits();
}

void VertexPanelWidget::revertVertexEdits()
{
    m_binding->revertVertexEdits();
}

bool VertexPanelWidget::hasPendingEdits() const
{
    return m_binding->hasPendingEdits();
}

QLineEdit *VertexPanelWidget::typingCell(bool forUndo) const
{
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!cell || !m_vertexGrid->isAncestorOf(cell))
        return nullptr;
    return (forUndo ? cell->isUndoAvailable() : cell->isRedoAvailable()) ? cell : nullptr;
}

} // namespace kinora
