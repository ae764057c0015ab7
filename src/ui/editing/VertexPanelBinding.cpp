#include "ui/editing/VertexPanelBinding.h"

#include "editing/VertexEditor.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

namespace kinora {

VertexPanelBinding::VertexPanelBinding(VertexEditor &editor, const VertexPanelWidgets &widgets,
                                       UserPrompt &prompt, QWidget *errorParent)
    : QObject(widgets.vertexGrid)
    , m_editor(editor)
    , m_widgets(widgets)
    , m_prompt(prompt)
    , m_errorParent(errorParent)
{
    QTableWidget *grid = m_widgets.vertexGrid;
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        if (!grid->item(row, 0))
            grid->setItem(row, 0, new QTableWidgetItem);
        if (grid->item(row, 0)->text().isEmpty())
            grid->item(row, 0)->setText(VertexPanel::rowLabel(row));
        if (!grid->item(row, 1))
            grid->setItem(row, 1, new QTableWidgetItem);
        auto *cell = new QLineEdit(grid);
        cell->setObjectName(QStringLiteral("vertexGridCell%1").arg(row));
        cell->setFrame(false);
        grid->setCellWidget(row, 1, cell);
        m_cells[static_cast<std::size_t>(row)] = cell;
        connect(cell, &QLineEdit::textEdited, this, [this, row](const QString &text) {
            m_editor.panel().setCell(row, text);
            m_widgets.vertexGrid->item(row, 1)->setText(text);
            showPendingEdits();
        });
        // Editing starts with the cell's text selected, so that typing replaces it.
        cell->installEventFilter(this);
        connect(cell, &QLineEdit::returnPressed, this,
                [this] { run([this] { m_editor.handleGridKey(13); }); });
        connect(cell, &QLineEdit::cursorPositionChanged, this, [this, row] {
            if (m_cells[static_cast<std::size_t>(row)]->hasFocus())
                m_widgets.vertexGrid->setCurrentCell(row, 1);
        });
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(m_widgets.vertexSlider, &QSlider::valueChanged, this,
            [this](int position) { run([this, position] { m_editor.selectVertex(position); }); });
    connect(m_widgets.straightLegButton, &QRadioButton::clicked, this,
            [this] { run([this] { m_editor.setLegKind(LegKind::Straight); }); });
    connect(m_widgets.bezierLegButton, &QRadioButton::clicked, this,
            [this] { run([this] { m_editor.setLegKind(LegKind::Bezier); }); });
    connect(m_widgets.gradiatedCheck, &QCheckBox::clicked, this,
            [this](bool checked) { run([this, checked] { m_editor.setLegGradiated(checked); }); });
    // The panel shows the current vertex; the editor's panel model is up to date whenever it is
    // asked for, whoever heard of the change first.
    connect(&m_editor.model(), &DocumentModel::verticesChanged, this,
            &VertexPanelBinding::showModel);
    connect(&m_editor.model(), &DocumentModel::selectionChanged, this,
            &VertexPanelBinding::showModel);
}

bool VertexPanelBinding::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *cell = qobject_cast<QLineEdit *>(watched);
        // After the click that brought the focus has placed the caret.
        if (cell)
            QTimer::singleShot(0, cell, [cell] { cell->selectAll(); });
    }
    return QObject::eventFilter(watched, event);
}

void VertexPanelBinding::showPendingEdits()
{
    VertexPanel stored;
    refreshVertexPanel(m_editor.document(), m_editor.model().currentIndex(), stored);
    bool pending = false;
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        QLineEdit *cell = m_cells[static_cast<std::size_t>(row)];
        const bool differs = m_editor.panel().cell(row) != stored.cell(row);
        pending = pending || differs;
        if (cell->property("pending").toBool() != differs) {
            cell->setProperty("pending", differs);
            // Through the palette: a style sheet would give the cell the application's font,
            // too large for the cell.
            QPalette palette = m_widgets.vertexGrid->palette();
            if (differs)
                palette.setColor(QPalette::Base, QColor(0xFF, 0xF0, 0xB0));
            cell->setPalette(palette);
        }
    }
    if (pending != m_pending) {
        m_pending = pending;
        emit pendingEditsChanged(pending);
    }
}

void VertexPanelBinding::run(const std::function<void()> &command)
{
    runCommand(m_prompt, m_errorParent, command);
    // A refused action leaves the controls as the model has them.
    showModel();
}

void VertexPanelBinding::applyVertexEdits()
{
    run([this] { m_editor.applyVertexEdits(); });
}

void VertexPanelBinding::revertVertexEdits()
{
    run([this] { m_editor.revertVertexEdits(); });
}

void VertexPanelBinding::showModel()
{
    const VertexPanel &panel = m_editor.panel();
    m_widgets.vertexCounter->setText(panel.counterText);
    {
        const QSignalBlocker block(m_widgets.vertexSlider);
        m_widgets.vertexSlider->setRange(0, panel.sliderMaximum());
        m_widgets.vertexSlider->setValue(panel.sliderPosition());
    }
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        const QString &text = panel.cell(row);
        QLineEdit *cell = m_cells[static_cast<std::size_t>(row)];
        if (cell->text() != text)
            cell->setText(text);
        m_widgets.vertexGrid->item(row, 1)->setText(text);
    }
    {
        const QSignalBlocker blockStraight(m_widgets.straightLegButton);
        const QSignalBlocker blockBezier(m_widgets.bezierLegButton);
        if (panel.legKind == LegKind::Bezier)
            m_widgets.bezierLegButton->setChecked(true);
        else
            m_widgets.straightLegButton->setChecked(true);
    }
    {
        const QSignalBlocker block(m_widgets.gradiatedCheck);
        m_widgets.gradiatedCheck->setChecked(panel.gradiated);
    }
    showPendingEdits();
}

} // namespace kinora
