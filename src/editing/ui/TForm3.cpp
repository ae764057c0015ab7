/*
 * Shows a path's summary and the values of one selected leg in a modeless window that stays on
 * top. mnuVDInfoClick hands the source to m_model and ShowModel copies the model's text into the
 * widgets; a chosen line goes through ListBox1Click to the model and comes back the same way. The
 * model's Visible flag follows the window through hideEvent.
 */
#include "editing/ui/TForm3.h"

#include "editing/ui/DialogFrame.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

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

// The hint and the fixed pitch ask for a monospaced substitute where the named font is absent, so
// that digits keep equal widths.
QFont CourierNew()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

TForm3::TForm3(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("VUE Information"));
    SetFixedDialogSize(*this, 425, 270);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);

    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(24, 8, 377, 25);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setTextFormat(Qt::PlainText);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 48, 161, 169);
    ListBox1->setUniformItemSizes(true);
    // Reacts to user choices by mouse or keyboard. Changes made by ShowModel are held back by
    // m_filling, and row -1, no current line, is ignored.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            ListBox1Click(row);
    });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(184, 48, 233, 172);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(2);

    const QFont courier = CourierNew();
    for (int i = 0; i < LegValueCount; ++i) {
        const int y = 8 + 20 * i;
        QLabel *label = new QLabel(LegValueLabel(i), Panel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(8, y, 86, 17);
        // The last row is set in bold, and before FitLabelText sees the label.
        if (i == LegValueCount - 1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        FitLabelText(*label);
        QLabel *value = new QLabel(Panel1);
        // Numbering starts at 3 because Panel1 and Panel2 name the frame and the summary: i = 0
        // gives "Panel3" beside "Label1".
        value->setObjectName(QStringLiteral("Panel%1").arg(i + 3));
        value->setGeometry(96, y, 129, 17);
        value->setFont(courier);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        Labels[static_cast<std::size_t>(i)] = label;
        ValuePanels[static_cast<std::size_t>(i)] = value;
    }

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(175, 232, 75, 25);
    QFont bold = BitBtn1->font();
    bold.setBold(true);
    BitBtn1->setFont(bold);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
}

void TForm3::mnuVDInfoClick(const InfoPathSource &source)
{
    // The model is filled and copied into the widgets before the window appears; raise() and
    // activateWindow() matter when it is already open behind others.
    m_model.mnuVDInfoClick(source);
    ShowModel();
    show();
    raise();
    activateWindow();
}

void TForm3::ListBox1Click(int index)
{
    // ShowModel follows the command and puts the list back on the model's SelectedLine, whatever
    // row the click made current.
    RunCommand(m_prompt, this, [&] { m_model.ListBox1Click(index); });
    ShowModel();
}

void TForm3::BitBtn1Click()
{
    // The model is told first; hide() then leads to hideEvent, which clears Visible for this way
    // of closing too.
    m_model.BitBtn1Click();
    hide();
}

// A spontaneous hide comes from the window system, for instance on minimising, and leaves Visible
// as it was.
void TForm3::hideEvent(QHideEvent *event)
{
    // Hidden through OK or the close box alike; the next Information command shows it anew.
    if (!event->spontaneous())
        m_model.Visible = false;
    QDialog::hideEvent(event);
}

void TForm3::ShowModel()
{
    // Guards the whole refill, because replacing the items or setting the row emits
    // currentRowChanged and would re-enter this method through ListBox1Click.
    m_filling = true;
    // Comparing the counts first ensures that Lines.first() is reached only when both lists have
    // an entry. When nothing is refilled, the list keeps its scroll position.
    if (ListBox1->count() != m_model.Lines.size()
        || (ListBox1->count() > 0 && ListBox1->item(0)->text() != m_model.Lines.first())) {
        ListBox1->clear();
        ListBox1->addItems(m_model.Lines);
    }
    ListBox1->setCurrentRow(m_model.SelectedLine);
    // With no line selected, the highlight is removed explicitly as well as the current row.
    if (m_model.SelectedLine < 0)
        ListBox1->clearSelection();
    m_filling = false;
    Panel2->setText(m_model.Summary);
    for (int i = 0; i < LegValueCount; ++i)
        ValuePanels[static_cast<std::size_t>(i)]->setText(
            m_model.Values[static_cast<std::size_t>(i)]);
}

} // namespace kinora
