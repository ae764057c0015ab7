/*
 * Lets the user pick a pen role and a brush role, change their colours and see both in a preview.
 * The list rows are the only record of which role is selected: PenRole and BrushRole turn a row
 * into a pointer into WorkingColors, and both the getters and the setters go through them. Edits
 * stay in WorkingColors until OK passes them to SaveColors. Showing the dialog selects the first
 * row of both lists but leaves the colours as they are.
 */
#include "view/ui/TForm5.h"

#include "view/QPainterCanvas.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/TPaintBox.h"
#include "view/ui/UserPrompt.h"

#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace kinora {

namespace {

QListWidget *MakeList(QWidget *parent, const char *name, const QStringList &items, int x)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(x, 16, 121, 129);
    list->addItems(items);
    list->setUniformItemSizes(true);
    return list;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, int x, int y,
                        int width)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, width, 25);
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then
    // take Enter away from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm5::TForm5(RegistryHive &hive, UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_hive(hive)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Object Color Selection"));
    setFixedSize(417, 242);
    setModal(true);

    // Pen roles in the order of their indexes; the brush list is sorted and already in order.
    ListBox1 = MakeList(this, "ListBox1",
                        {QStringLiteral("Gradiated Line"), QStringLiteral("Grid"),
                         QStringLiteral("Standard Line"), QStringLiteral("Text"),
                         QStringLiteral("Vertex"), QStringLiteral("LEV Line"),
                         QStringLiteral("LEV Adjoined Line")},
                        16);
    ListBox2 = MakeList(this, "ListBox2",
                        {QStringLiteral("Background"), QStringLiteral("First Vertex"),
                         QStringLiteral("Last Vertex"), QStringLiteral("Selected Vertex")},
                        280);

    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(152, 24, 113, 113);
    PaintBox1->setCursor(Qt::ArrowCursor);
    // The paint box has no picture of its own; update() on it leads back to PaintPreview.
    PaintBox1->OnPaint = [this](QPainter &painter) { PaintPreview(painter); };

    Button1 = MakeButton(this, "Button1", QStringLiteral("&Pen Color"), 32, 160, 89);
    Button2 = MakeButton(this, "Button2", QStringLiteral("&Brush Color"), 296, 160, 89);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 200, 417, 2);

    BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("OK"), 127, 212, 75);
    BitBtn1->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    BitBtn1->setDefault(true);
    BitBtn2 = MakeButton(this, "BitBtn2", QStringLiteral("Cancel"), 215, 212, 75);
    BitBtn2->setIcon(QIcon(QStringLiteral(":/kinora/cancel.svg")));

    // currentRowChanged also comes from the arrow keys and from setCurrentRow, so the preview
    // follows those as well as the mouse.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Escape closes the dialog without writing, as Cancel does (QDialog::reject).
}

// The pointers stand in the order of ListBox1's items: row 0, "Gradiated Line", gives GLine and
// row 5, "LEV Line", gives LEVLine. A role added or moved in one place must be added or moved in
// the other, and the bound of 7 kept equal to the array's length. With no current row,
// currentRow() is -1 and the result is null.
std::uint32_t *TForm5::PenRole()
{
    ColorValues &c = WorkingColors;
    std::uint32_t *roles[] = {&c.GLine, &c.Grid, &c.SLine, &c.Text, &c.Vertex, &c.LEVLine,
                              &c.LEVALine};
    const int row = ListBox1->currentRow();
    return row >= 0 && row < 7 ? roles[row] : nullptr;
}

// Works as PenRole does, for the four items of ListBox2: row 1, "First Vertex", gives FVertex.
std::uint32_t *TForm5::BrushRole()
{
    ColorValues &c = WorkingColors;
    std::uint32_t *roles[] = {&c.Background, &c.FVertex, &c.LVertex, &c.SVertex};
    const int row = ListBox2->currentRow();
    return row >= 0 && row < 4 ? roles[row] : nullptr;
}

std::uint32_t TForm5::SelectedPenColor() const
{
    // PenRole is not const because it hands out a writable pointer; here the pointer is only read
    // through, so casting const away changes nothing.
    const std::uint32_t *role = const_cast<TForm5 *>(this)->PenRole();
    return role ? *role : 0;
}

std::uint32_t TForm5::SelectedBrushColor() const
{
    const std::uint32_t *role = const_cast<TForm5 *>(this)->BrushRole();
    return role ? *role : 0;
}

void TForm5::SetSelectedPenColor(std::uint32_t colour)
{
    if (std::uint32_t *role = PenRole())
        *role = colour;
}

void TForm5::SetSelectedBrushColor(std::uint32_t colour)
{
    if (std::uint32_t *role = BrushRole())
        *role = colour;
}

// Paints from back to front: the dialog's face, the rounded background, then the sample on top. In
// the 113 pixel box the sample runs from 15 to 113 - 15 = 98, which leaves a band of background
// visible around it.
void TForm5::PaintPreview(QPainter &painter)
{
    QPainterCanvas canvas(painter);
    const int w = PaintBox1->width();
    const int h = PaintBox1->height();
    // What lies outside the rounded corners is the dialog's own face.
    painter.fillRect(PaintBox1->rect(), palette().window());
    canvas.SetPenWidth(3);
    canvas.SetPenColor(WorkingColors.Background);
    canvas.SetBrushColor(WorkingColors.Background);
    canvas.RoundRect(0, 0, w, h, 5, 5);
    canvas.SetPenColor(SelectedPenColor());
    canvas.SetBrushColor(SelectedBrushColor());
    canvas.Rectangle(15, 15, w - 15, h - 15);
}

void TForm5::DrawPreview()
{
    PaintBox1->update();
}

void TForm5::FormShow()
{
    ListBox1->setCurrentRow(0);
    ListBox2->setCurrentRow(0);
    // A list whose row is already 0 sends no signal, as when the dialog is shown a second time, so
    // the preview is asked for here too.
    DrawPreview();
}

void TForm5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not put the selection back to the first rows.
    if (!event->spontaneous())
        FormShow();
}

void TForm5::ListBox1Click()
{
    DrawPreview();
}

void TForm5::ListBox2Click()
{
    DrawPreview();
}

void TForm5::Button1Click()
{
    // An empty result leaves the role's colour as it was.
    if (const auto colour = m_prompt.ChooseColour(this, SelectedPenColor()))
        SetSelectedPenColor(*colour);
    DrawPreview();
}

void TForm5::Button2Click()
{
    if (const auto colour = m_prompt.ChooseColour(this, SelectedBrushColor()))
        SetSelectedBrushColor(*colour);
    DrawPreview();
}

void TForm5::BitBtn1Click()
{
    // The dialog closes only when saving threw nothing. After a failure RunCommand has shown the
    // message, and the dialog stays open with the edited colours for another try.
    if (RunCommand(m_prompt, this, [this] { SaveColors(m_hive, WorkingColors); }))
        accept();
}

void TForm5::BitBtn2Click()
{
    reject();
}

} // namespace kinora
