#include "editing/ui/VertexPanelBinding.h"

#include "editing/VertexEditor.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

namespace kinora {

VertexPanelBinding::VertexPanelBinding(VertexEditor &editor, const VertexPanelWidgets &widgets,
                                       UserPrompt &prompt, QWidget *errorParent,
                                       std::function<void()> repaint)
    : QObject(widgets.VertString)
    , m_editor(editor)
    , m_widgets(widgets)
    , m_prompt(prompt)
    , m_errorParent(errorParent)
    , m_repaint(std::move(repaint))
{
    QTableWidget *grid = m_widgets.VertString;
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        if (!grid->item(row, 0))
            grid->setItem(row, 0, new QTableWidgetItem);
        if (grid->item(row, 0)->text().isEmpty())
            grid->item(row, 0)->setText(VertexPanel::RowLabel(row));
        if (!grid->item(row, 1))
            grid->setItem(row, 1, new QTableWidgetItem);
        auto *cell = new QLineEdit(grid);
        cell->setObjectName(QStringLiteral("VertStringCell%1").arg(row));
        cell->setFrame(false);
        grid->setCellWidget(row, 1, cell);
        m_cells[static_cast<std::size_t>(row)] = cell;
        connect(cell, &QLineEdit::textEdited, this, [this, row](const QString &text) {
            m_editor.Panel().SetCell(row, text);
            m_widgets.VertString->item(row, 1)->setText(text);
        });
        connect(cell, &QLineEdit::returnPressed, this,
                [this] { Run([this] { return m_editor.VertStringKeyPress(13); }); });
        connect(cell, &QLineEdit::cursorPositionChanged, this, [this, row] {
            if (m_cells[static_cast<std::size_t>(row)]->hasFocus())
                m_widgets.VertString->setCurrentCell(row, 1);
        });
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(m_widgets.TrackBar1, &QSlider::valueChanged, this, [this](int position) {
        Run([this, position] { return m_editor.TrackBar1Change(position); });
    });
    connect(m_widgets.KindNormal, &QRadioButton::clicked, this,
            [this] { Run([this] { return m_editor.VUEKindBoxClick(0); }); });
    connect(m_widgets.KindBezier, &QRadioButton::clicked, this,
            [this] { Run([this] { return m_editor.VUEKindBoxClick(1); }); });
    connect(m_widgets.cbGrad, &QCheckBox::clicked, this, [this](bool checked) {
        Run([this, checked] { return m_editor.cbGradClick(checked); });
    });
}

QLineEdit *VertexPanelBinding::CellEditor(int row) const
{
    if (row < 0 || row >= VertexPanel::RowCount)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)];
}

void VertexPanelBinding::Run(const std::function<bool()> &command)
{
    bool repaint = false;
    RunCommand(m_prompt, m_errorParent, [&] { repaint = command(); });
    if (repaint && m_repaint)
        m_repaint();
    else
        ShowModel(); // a refused action leaves the controls as the model has them
}

void VertexPanelBinding::AcceptChanges()
{
    Run([this] { return m_editor.AcceptChanges(); });
}

void VertexPanelBinding::UndoChanges()
{
    Run([this] { return m_editor.UndoChanges(); });
}

void VertexPanelBinding::Refresh()
{
    m_editor.RefreshVertexPanel();
    ShowModel();
}

void VertexPanelBinding::ShowModel()
{
    const VertexPanel &panel = m_editor.Panel();
    m_widgets.Panel3->setText(panel.CounterText);
    {
        const QSignalBlocker block(m_widgets.TrackBar1);
        m_widgets.TrackBar1->setRange(0, panel.SliderMaximum());
        m_widgets.TrackBar1->setValue(panel.SliderPosition());
    }
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        const QString &text = panel.Cell(row);
        QLineEdit *cell = m_cells[static_cast<std::size_t>(row)];
        if (cell->text() != text)
            cell->setText(text);
        m_widgets.VertString->item(row, 1)->setText(text);
    }
    {
        const QSignalBlocker blockNormal(m_widgets.KindNormal);
        const QSignalBlocker blockBezier(m_widgets.KindBezier);
        if (panel.KindIndex == 0)
            m_widgets.KindNormal->setChecked(true);
        else if (panel.KindIndex == 1)
            m_widgets.KindBezier->setChecked(true);
    }
    {
        const QSignalBlocker block(m_widgets.cbGrad);
        m_widgets.cbGrad->setChecked(panel.Gradiated);
    }
}

} // namespace kinora
