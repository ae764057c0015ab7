/*
 * Shows a path's summary, its list of legs and the values of the selected leg in a window that
 * stays open beside the others. The Information command fills m_model from the path and
 * showModel() copies the model into the widgets; selecting a line goes through listBox1Click() to
 * the model and back out by the same showModel(). While showModel() writes, m_filling keeps the
 * list's own signals from being taken for a selection by the user.
 */
#include "editing/ui/PathInfoDialog.h"

#include "ui/DialogFrame.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace kinora {

namespace {

// The style hint and the fixed pitch make Qt pick another monospaced font where Courier New is not
// installed.
QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

PathInfoDialog::PathInfoDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("VUE Information"));
    setFixedDialogSize(*this, 425, 270);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);

    panel2 = new QLabel(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(24, 8, 377, 25);
    panel2->setFrameShape(QFrame::Panel);
    panel2->setFrameShadow(QFrame::Sunken);
    panel2->setAlignment(Qt::AlignCenter);
    panel2->setTextFormat(Qt::PlainText);

    listBox1 = new QListWidget(this);
    listBox1->setObjectName(QStringLiteral("ListBox1"));
    listBox1->setGeometry(8, 48, 161, 169);
    listBox1->setUniformItemSizes(true);
    // The row is -1 when the list loses its current line, which is no selection to act on.
    connect(listBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            listBox1Click(row);
    });

    panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(184, 48, 233, 172);
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Raised);
    panel1->setLineWidth(2);

    const QFont courier = courierNew();
    for (int i = 0; i < LegValueCount; ++i) {
        // Rows are 20 pixels apart: row 0 stands at 8 and row 7 at 148, ending at 165 inside the
        // panel's 172.
        const int y = 8 + 20 * i;
        QLabel *label = new QLabel(legValueLabel(i), panel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(8, y, 86, 17);
        if (i == LegValueCount - 1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        // Runs after the bold font is set, because bold text is wider.
        fitLabelText(*label);
        QLabel *value = new QLabel(panel1);
        // Numbering starts at 3, as Panel1 and Panel2 are the names of the frame and the summary
        // line.
        value->setObjectName(QStringLiteral("Panel%1").arg(i + 3));
        value->setGeometry(96, y, 129, 17);
        value->setFont(courier);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        labels[static_cast<std::size_t>(i)] = label;
        valuePanels[static_cast<std::size_t>(i)] = value;
    }

    bitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bitBtn1->setGeometry(175, 232, 75, 25);
    QFont bold = bitBtn1->font();
    bold.setBold(true);
    bitBtn1->setFont(bold);
    bitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bitBtn1->setDefault(true);
    connect(bitBtn1, &QPushButton::clicked, this, &PathInfoDialog::bitBtn1Click);
}

void PathInfoDialog::mnuVDInfoClick(const InfoPathSource &source)
{
    // The model is filled and shown before the window appears, so it does not come up with the
    // previous path. raise() and activateWindow() bring it forward when it was already open.
    m_model.mnuVDInfoClick(source);
    showModel();
    show();
    raise();
    activateWindow();
}

void PathInfoDialog::listBox1Click(int index)
{
    // showModel() stands outside the guarded call, so the list and the values follow the model
    // also after a command that reported an error.
    runCommand(m_prompt, this, [&] { m_model.listBox1Click(index); });
    showModel();
}

void PathInfoDialog::bitBtn1Click()
{
    m_model.bitBtn1Click();
    hide();
}

// A spontaneous hide comes from the window system, for example on minimising, and leaves the
// model's visible flag as it is.
void PathInfoDialog::hideEvent(QHideEvent *event)
{
    // Hidden through OK or the close box alike; the next Information command shows it anew.
    if (!event->spontaneous())
        m_model.visible = false;
    QDialog::hideEvent(event);
}

void PathInfoDialog::showModel()
{
    // clear() and setCurrentRow() emit currentRowChanged; without the flag that would call
    // listBox1Click() and enter this method again.
    m_filling = true;
    if (listBox1->count() != m_model.lines.size()
        || (listBox1->count() > 0 && listBox1->item(0)->text() != m_model.lines.first())) {
        listBox1->clear();
        listBox1->addItems(m_model.lines);
    }
    // A negative selectedLine means no leg is selected: the current row is unset and the highlight
    // is removed as well.
    listBox1->setCurrentRow(m_model.selectedLine);
    if (m_model.selectedLine < 0)
        listBox1->clearSelection();
    m_filling = false;
    panel2->setText(m_model.summary);
    for (int i = 0; i < LegValueCount; ++i)
        valuePanels[static_cast<std::size_t>(i)]->setText(
            m_model.values[static_cast<std::size_t>(i)]);
}

} // namespace kinora
