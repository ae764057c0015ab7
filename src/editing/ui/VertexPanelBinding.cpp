/*
 * Connects the vertex panel's widgets to a VertexEditor in both directions. User actions go
 * through run(), which executes the editor's handler under the error guard and then either
 * requests a repaint or restores the widgets from the model. showModel() writes the model into the
 * widgets and blocks or avoids the signals that would send those writes back to the editor as user
 * actions.
 */
#include "editing/ui/VertexPanelBinding.h"

#include "editing/VertexEditor.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

namespace kinora {

// The grid is the parent, so the binding is destroyed with it. The editor and the prompt are held
// by reference and must outlive the binding.
VertexPanelBinding::VertexPanelBinding(VertexEditor &editor, const VertexPanelWidgets &widgets,
                                       UserPrompt &prompt, QWidget *errorParent,
                                       std::function<void()> repaint)
    : QObject(widgets.vertString)
    , m_editor(editor)
    , m_widgets(widgets)
    , m_prompt(prompt)
    , m_errorParent(errorParent)
    , m_repaint(std::move(repaint))
{
    QTableWidget *grid = m_widgets.vertString;
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        // Items and labels that the grid already has are kept; the gaps alone are filled.
        // showModel() relies on an item being present in column 1 of each row.
        if (!grid->item(row, 0))
            grid->setItem(row, 0, new QTableWidgetItem);
        if (grid->item(row, 0)->text().isEmpty())
            grid->item(row, 0)->setText(VertexPanel::rowLabel(row));
        if (!grid->item(row, 1))
            grid->setItem(row, 1, new QTableWidgetItem);
        auto *cell = new QLineEdit(grid);
        cell->setObjectName(QStringLiteral("VertStringCell%1").arg(row));
        cell->setFrame(false);
        grid->setCellWidget(row, 1, cell);
        m_cells[static_cast<std::size_t>(row)] = cell;
        // textEdited fires for typing but not for setText(), so showModel() can fill the cell
        // without writing to the model.
        connect(cell, &QLineEdit::textEdited, this, [this, row](const QString &text) {
            m_editor.panel().setCell(row, text);
            m_widgets.vertString->item(row, 1)->setText(text);
        });
        connect(cell, &QLineEdit::returnPressed, this,
                [this] { run([this] { return m_editor.vertStringKeyPress(13); }); });
        // Keeps the grid's current cell on the row being typed in. The focus test matters because
        // setText() in showModel() moves the cursors of other rows too.
        connect(cell, &QLineEdit::cursorPositionChanged, this, [this, row] {
            if (m_cells[static_cast<std::size_t>(row)]->hasFocus())
                m_widgets.vertString->setCurrentCell(row, 1);
        });
    }
    // The grid would otherwise open an editor of its own besides the line edits.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // valueChanged also fires for changes made by code, which is why showModel() blocks the
    // slider; clicked on the buttons below comes from the user.
    connect(m_widgets.trackBar1, &QSlider::valueChanged, this, [this](int position) {
        run([this, position] { return m_editor.trackBar1Change(position); });
    });
    connect(m_widgets.kindNormal, &QRadioButton::clicked, this,
            [this] { run([this] { return m_editor.vueKindBoxClick(0); }); });
    connect(m_widgets.kindBezier, &QRadioButton::clicked, this,
            [this] { run([this] { return m_editor.vueKindBoxClick(1); }); });
    connect(m_widgets.cbGrad, &QCheckBox::clicked, this, [this](bool checked) {
        run([this, checked] { return m_editor.cbGradClick(checked); });
    });
}

QLineEdit *VertexPanelBinding::cellEditor(int row) const
{
    // A row outside the grid gives null, which the caller has to check.
    if (row < 0 || row >= VertexPanel::RowCount)
        return nullptr;
    return m_cells[static_cast<std::size_t>(row)];
}

void VertexPanelBinding::run(const std::function<bool()> &command)
{
    // Stays false when the command fails with an error, so that case ends in showModel() just like
    // a handler that returns false.
    bool repaint = false;
    runCommand(m_prompt, m_errorParent, [&] { repaint = command(); });
    if (repaint && m_repaint)
        m_repaint();
    else
        showModel(); // a refused action leaves the controls as the model has them
}

void VertexPanelBinding::acceptChanges()
{
    run([this] { return m_editor.acceptChanges(); });
}

void VertexPanelBinding::undoChanges()
{
    run([this] { return m_editor.undoChanges(); });
}

void VertexPanelBinding::refresh()
{
    m_editor.refreshVertexPanel();
    showModel();
}

void VertexPanelBinding::showModel()
{
    const VertexPanel &panel = m_editor.panel();
    m_widgets.panel3->setText(panel.counterText);
    {
        // Setting the range can itself change the value. It comes before the value because the
        // slider clamps: with an old maximum of 5, position 12 would end up as 5.
        const QSignalBlocker block(m_widgets.trackBar1);
        m_widgets.trackBar1->setRange(0, panel.sliderMaximum());
        m_widgets.trackBar1->setValue(panel.sliderPosition());
    }
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        const QString &text = panel.cell(row);
        QLineEdit *cell = m_cells[static_cast<std::size_t>(row)];
        // An unchanged text is not set again, since setText() moves the cursor to the end and
        // would disturb typing at each refresh.
        if (cell->text() != text)
            cell->setText(text);
        m_widgets.vertString->item(row, 1)->setText(text);
    }
    {
        const QSignalBlocker blockNormal(m_widgets.kindNormal);
        const QSignalBlocker blockBezier(m_widgets.kindBezier);
        // For an index other than 0 or 1 both buttons keep their state.
        if (panel.kindIndex == 0)
            m_widgets.kindNormal->setChecked(true);
        else if (panel.kindIndex == 1)
            m_widgets.kindBezier->setChecked(true);
    }
    {
        const QSignalBlocker block(m_widgets.cbGrad);
        m_widgets.cbGrad->setChecked(panel.gradiated);
    }
}

} // namespace kinora
