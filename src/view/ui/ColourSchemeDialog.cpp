/*
 * Builds the colour dialog and runs its editing cycle. The current rows of the two lists choose
 * which members of workingColors are being edited; the buttons read and write those members
 * through penRole() and brushRole(), and the preview is painted from the same values. Nothing here
 * loads the stored colours, so the owner fills workingColors before showing the dialog. OK saves
 * them to the hive, and the dialog closes as accepted only if that succeeds.
 */
#include "view/ui/ColourSchemeDialog.h"

#include "view/QPainterCanvas.h"
#include "ui/CommandGuard.h"
#include "view/ui/DrawingSurface.h"
#include "ui/UserPrompt.h"

#include <QFrame>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace kinora {

namespace {

QListWidget *makeList(QWidget *parent, const char *name, const QStringList &items, int x)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(x, 16, 121, 129);
    list->addItems(items);
    list->setUniformItemSizes(true);
    return list;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int x, int y,
                        int width)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, width, 25);
    // QDialog would otherwise let a focused push button answer Enter; with this off, Enter goes to
    // OK, the one button made default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ColourSchemeDialog::ColourSchemeDialog(RegistryHive &hive, UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_hive(hive)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Object Color Selection"));
    setFixedSize(417, 242);
    setModal(true);

    // Pen roles in the order of their indexes; the brush list is sorted and already in order.
    listBox1 = makeList(this, "ListBox1",
                        {QStringLiteral("Gradiated Line"), QStringLiteral("Grid"),
                         QStringLiteral("Standard Line"), QStringLiteral("Text"),
                         QStringLiteral("Vertex"), QStringLiteral("LEV Line"),
                         QStringLiteral("LEV Adjoined Line")},
                        16);
    listBox2 = makeList(this, "ListBox2",
                        {QStringLiteral("Background"), QStringLiteral("First Vertex"),
                         QStringLiteral("Last Vertex"), QStringLiteral("Selected Vertex")},
                        280);

    paintBox1 = new DrawingSurface(this);
    paintBox1->setObjectName(QStringLiteral("PaintBox1"));
    paintBox1->setGeometry(152, 24, 113, 113);
    paintBox1->setCursor(Qt::ArrowCursor);
    paintBox1->onPaint = [this](QPainter &painter) { paintPreview(painter); };

    button1 = makeButton(this, "Button1", QStringLiteral("&Pen Color"), 32, 160, 89);
    button2 = makeButton(this, "Button2", QStringLiteral("&Brush Color"), 296, 160, 89);

    bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Sunken);
    bevel1->setGeometry(0, 200, 417, 2);

    bitBtn1 = makeButton(this, "BitBtn1", QStringLiteral("OK"), 127, 212, 75);
    bitBtn1->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    bitBtn1->setDefault(true);
    bitBtn2 = makeButton(this, "BitBtn2", QStringLiteral("Cancel"), 215, 212, 75);
    bitBtn2->setIcon(QIcon(QStringLiteral(":/kinora/cancel.svg")));

    // Following the current row rather than clicks also catches keyboard moves and the rows set by
    // formShow().
    connect(listBox1, &QListWidget::currentRowChanged, this, [this] { listBox1Click(); });
    connect(listBox2, &QListWidget::currentRowChanged, this, [this] { listBox2Click(); });
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    connect(button2, &QPushButton::clicked, this, [this] { button2Click(); });
    connect(bitBtn1, &QPushButton::clicked, this, [this] { bitBtn1Click(); });
    connect(bitBtn2, &QPushButton::clicked, this, [this] { bitBtn2Click(); });
    // Escape closes the dialog without writing, as Cancel does (QDialog::reject).
}

std::uint32_t *ColourSchemeDialog::penRole()
{
    // The pointer leads into workingColors itself, so writing through it changes the working copy
    // at once.
    ColourValues &c = workingColors;
    // The order must match the items given to listBox1: row 1, "Grid", yields c.grid. A new role
    // needs an entry in both places and a higher row limit below.
    std::uint32_t *roles[] = {&c.gLine, &c.grid, &c.sLine, &c.text, &c.vertex, &c.levLine,
                              &c.levaLine};
    const int row = listBox1->currentRow();
    // Qt reports row -1 when nothing is current, which gives a null pointer here.
    return row >= 0 && row < 7 ? roles[row] : nullptr;
}

std::uint32_t *ColourSchemeDialog::brushRole()
{
    ColourValues &c = workingColors;
    // Tied in the same way to the items of listBox2: row 3, "Selected Vertex", yields c.sVertex.
    std::uint32_t *roles[] = {&c.background, &c.fVertex, &c.lVertex, &c.sVertex};
    const int row = listBox2->currentRow();
    return row >= 0 && row < 4 ? roles[row] : nullptr;
}

std::uint32_t ColourSchemeDialog::selectedPenColor() const
{
    // The cast only lets a const method share the row lookup; the role is read here, never
    // written.
    const std::uint32_t *role = const_cast<ColourSchemeDialog *>(this)->penRole();
    return role ? *role : 0;
}

std::uint32_t ColourSchemeDialog::selectedBrushColor() const
{
    const std::uint32_t *role = const_cast<ColourSchemeDialog *>(this)->brushRole();
    return role ? *role : 0;
}

void ColourSchemeDialog::setSelectedPenColor(std::uint32_t colour)
{
    if (std::uint32_t *role = penRole())
        *role = colour;
}

void ColourSchemeDialog::setSelectedBrushColor(std::uint32_t colour)
{
    if (std::uint32_t *role = brushRole())
        *role = colour;
}

void ColourSchemeDialog::paintPreview(QPainter &painter)
{
    QPainterCanvas canvas(painter);
    const int w = paintBox1->width();
    const int h = paintBox1->height();
    // What lies outside the rounded corners is the dialog's own face.
    painter.fillRect(paintBox1->rect(), palette().window());
    // The background goes down first, over the whole surface, and the sample is drawn on top. On
    // the 113-pixel surface the sample runs from 15 to 98 on both axes, leaving a background
    // border around it.
    canvas.setPenWidth(3);
    canvas.setPenColor(workingColors.background);
    canvas.setBrushColor(workingColors.background);
    canvas.roundRect(0, 0, w, h, 5, 5);
    canvas.setPenColor(selectedPenColor());
    canvas.setBrushColor(selectedBrushColor());
    canvas.rectangle(15, 15, w - 15, h - 15);
}

void ColourSchemeDialog::drawPreview()
{
    // update() only schedules a paint, and Qt merges repeated requests, so calling this more than
    // once for one change is cheap.
    paintBox1->update();
}

void ColourSchemeDialog::formShow()
{
    // Each opening starts at the first roles. When a row is already 0, setCurrentRow() sends no
    // signal, hence the explicit redraw after it.
    listBox1->setCurrentRow(0);
    listBox2->setCurrentRow(0);
    drawPreview();
}

void ColourSchemeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reset the user's selection.
    if (!event->spontaneous())
        formShow();
}

void ColourSchemeDialog::listBox1Click()
{
    drawPreview();
}

void ColourSchemeDialog::listBox2Click()
{
    drawPreview();
}

void ColourSchemeDialog::button1Click()
{
    // Without a returned colour the role keeps its value. With no row selected the chooser starts
    // from 0 and the setter drops the choice.
    if (const auto colour = m_prompt.chooseColour(this, selectedPenColor()))
        setSelectedPenColor(*colour);
    drawPreview();
}

void ColourSchemeDialog::button2Click()
{
    if (const auto colour = m_prompt.chooseColour(this, selectedBrushColor()))
        setSelectedBrushColor(*colour);
    drawPreview();
}

void ColourSchemeDialog::bitBtn1Click()
{
    // If the command does not succeed, the dialog stays open with the working colours intact, so
    // the user can try again or cancel.
    if (runCommand(m_prompt, this, [this] { saveColors(m_hive, workingColors); }))
        accept();
}

void ColourSchemeDialog::bitBtn2Click()
{
    // The edits remain in workingColors after this, so the owner must go by the dialog's result,
    // not by those values.
    reject();
}

} // namespace kinora
