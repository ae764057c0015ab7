/*
 * Lets the user recolour drawing roles on a working copy and writes them to the settings only on
 * OK. The current rows of the two lists decide which colours the pen and brush buttons edit and
 * which ones the preview shows. penRole() and brushRole() turn a row into a pointer into the
 * working copy, and the reading, changing and painting code all goes through them. setColours()
 * supplies the starting colours, and each later change ends in a repaint request for the preview,
 * whose paint event calls back into the dialog.
 */
#include "ui/view/ColourSchemeDialog.h"

#include "ui/DialogFrame.h"

#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "view/QPainterCanvas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kinora {

// The dialog's preview: the dialog paints it.
class ColourPreview : public QWidget
{
public:
    ColourPreview(ColourSchemeDialog &dialog)
        : QWidget(&dialog)
        , m_dialog(dialog)
    {
        // Tells Qt not to clear the widget before painting, so paintPreview() must cover every
        // pixel, corners included.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_dialog.paintPreview(painter);
    }

private:
    // The dialog is also the parent widget, so it outlives this reference's use in painting.
    ColourSchemeDialog &m_dialog;
};

namespace {

// The order of the items matters: penRole() and brushRole() look colours up by row number, not by
// caption.
QListWidget *makeList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setFixedSize(121, 129);
    list->addItems(items);
    list->setUniformItemSizes(true);
    return list;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int width)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 25);
    // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would
    // then take Enter from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ColourSchemeDialog::ColourSchemeDialog(RegistryHive &hive, UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_hive(hive)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("colourSchemeDialog"));
    setWindowTitle(QStringLiteral("Object Color Selection"));
    setModal(true);

    // Pen roles in the order of their indexes; the brush list is sorted and already in order,
    // and Preview, the colour of the object the preview draws, comes after the eleven.
    m_penList = makeList(this, "penList",
                         {QStringLiteral("Gradiated Line"), QStringLiteral("Grid"),
                          QStringLiteral("Standard Line"), QStringLiteral("Text"),
                          QStringLiteral("Vertex"), QStringLiteral("LEV Line"),
                          QStringLiteral("LEV Adjoined Line")});
    // A role added, removed or moved here needs the same change in the array and the row limit of
    // brushRole(); the pen list is tied to penRole() in the same way.
    m_brushList = makeList(this, "brushList",
                           {QStringLiteral("Background"), QStringLiteral("First Vertex"),
                            QStringLiteral("Last Vertex"), QStringLiteral("Selected Vertex"),
                            QStringLiteral("Preview")});

    m_preview = new ColourPreview(*this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(113, 113);
    m_preview->setCursor(Qt::ArrowCursor);

    m_penColourButton = makeButton(this, "penColourButton", QStringLiteral("&Pen Color"), 89);
    m_brushColourButton = makeButton(this, "brushColourButton", QStringLiteral("&Brush Color"), 89);

    m_divider = new QFrame(this);
    m_divider->setObjectName(QStringLiteral("divider"));
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Sunken);
    m_divider->setFixedHeight(2);

    m_okButton = makeButton(this, "okButton", QStringLiteral("OK"), 75);
    m_okButton->setIcon(QIcon(QStringLiteral(":/kinora/ok.svg")));
    m_okButton->setDefault(true);
    m_cancelButton = makeButton(this, "cancelButton", QStringLiteral("Cancel"), 75);
    m_cancelButton->setIcon(QIcon(QStringLiteral(":/kinora/cancel.svg")));

    // The two lists with the preview between them and each list's button below it, then a rule
    // across the dialog and OK and Cancel below it.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 5);
    column->setSpacing(0);
    auto *roles = new QGridLayout;
    roles->setContentsMargins(16, 0, 16, 0);
    roles->setHorizontalSpacing(15);
    roles->setVerticalSpacing(15);
    roles->addWidget(m_penList, 0, 0);
    roles->addWidget(m_preview, 0, 1, Qt::AlignCenter);
    roles->addWidget(m_brushList, 0, 2);
    roles->addWidget(m_penColourButton, 1, 0, Qt::AlignHCenter);
    roles->addWidget(m_brushColourButton, 1, 2, Qt::AlignHCenter);
    column->addLayout(roles);
    column->addSpacing(15);
    column->addWidget(m_divider);
    column->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(13);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    fitDialogToLayout(*this, 417, 242);

    // Another role shows its colour in the preview.
    connect(m_penList, &QListWidget::currentRowChanged, this, &ColourSchemeDialog::drawPreview);
    // The lists are connected only after the preview exists, as drawPreview() uses it without a
    // check.
    connect(m_brushList, &QListWidget::currentRowChanged, this, &ColourSchemeDialog::drawPreview);
    connect(m_penColourButton, &QPushButton::clicked, this, &ColourSchemeDialog::choosePenColour);
    connect(m_brushColourButton, &QPushButton::clicked, this,
            &ColourSchemeDialog::chooseBrushColour);
    connect(m_okButton, &QPushButton::clicked, this, &ColourSchemeDialog::accept);
    // Cancel, like Escape, closes the dialog without writing.
    connect(m_cancelButton, &QPushButton::clicked, this, &ColourSchemeDialog::reject);
}

// Takes a copy, so the caller's colours do not change while the user tries others.
void ColourSchemeDialog::setColours(const ColourValues &colours)
{
    m_workingColours = colours;
    drawPreview();
}

// Gives the working colour of the current pen row, for example row 4, "Vertex", gives &c.vertex.
// Without a current row currentRow() is -1 and the result is null, which callers must check. The
// pointer leads into m_workingColours, so writing through it changes the dialog's state at once.
std::uint32_t *ColourSchemeDialog::penRole()
{
    ColourValues &c = m_workingColours;
    std::uint32_t *roles[] = {&c.gradiatedLine, &c.grid,      &c.standardLine,     &c.text,
                              &c.vertex,        &c.levelLine, &c.adjoinedLevelLine};
    const int row = m_penList->currentRow();
    return row >= 0 && row < 7 ? roles[row] : nullptr;
}

// Same scheme for the brush list: row 3, "Selected Vertex", gives &c.selectedVertex, and row 4 the
// preview colour, which accept() saves by a separate call.
std::uint32_t *ColourSchemeDialog::brushRole()
{
    ColourValues &c = m_workingColours;
    std::uint32_t *roles[]
        = {&c.background, &c.firstVertex, &c.lastVertex, &c.selectedVertex, &c.preview};
    const int row = m_brushList->currentRow();
    return row >= 0 && row < 5 ? roles[row] : nullptr;
}

std::uint32_t ColourSchemeDialog::selectedPenColour() const
{
    // penRole() is not const because it hands out a writable pointer; here it is only read, so the
    // cast changes nothing. Without a selection the colour is 0.
    const std::uint32_t *role = const_cast<ColourSchemeDialog *>(this)->penRole();
    return role ? *role : 0;
}

std::uint32_t ColourSchemeDialog::selectedBrushColour() const
{
    const std::uint32_t *role = const_cast<ColourSchemeDialog *>(this)->brushRole();
    return role ? *role : 0;
}

// Without a current row there is nothing to write to and the colour is dropped. No repaint is
// asked for here; the callers do that.
void ColourSchemeDialog::setSelectedPenColour(std::uint32_t colour)
{
    if (std::uint32_t *role = penRole())
        *role = colour;
}

void ColourSchemeDialog::setSelectedBrushColour(std::uint32_t colour)
{
    if (std::uint32_t *role = brushRole())
        *role = colour;
}

// Paints from the back to the front: dialog face, rounded field in the working background colour,
// then a rectangle with the selected pen and brush. Editing "Background" therefore changes the
// field even while another role is selected.
void ColourSchemeDialog::paintPreview(QPainter &painter)
{
    QPainterCanvas canvas(painter);
    const int w = m_preview->width();
    const int h = m_preview->height();
    // What lies outside the rounded corners is the dialog's own face.
    painter.fillRect(m_preview->rect(), palette().window());
    canvas.setPenWidth(3);
    canvas.setPenColour(m_workingColours.background);
    canvas.setBrushColour(m_workingColours.background);
    canvas.roundRect(0, 0, w, h, 5, 5);
    canvas.setPenColour(selectedPenColour());
    canvas.setBrushColour(selectedBrushColour());
    // An inset of 15 on each side: in the 113 pixel preview the corners are (15, 15) and (98, 98),
    // leaving the background visible all round.
    canvas.rectangle(15, 15, w - 15, h - 15);
}

// update() only queues a paint event, so several calls in a row, as when both lists are reset, end
// in one repaint.
void ColourSchemeDialog::drawPreview()
{
    m_preview->update();
}

void ColourSchemeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every use starts on the first role of each list; a window coming back from the desktop
    // keeps the user's choice.
    if (!event->spontaneous()) {
        // setCurrentRow() signals only a changed row, so the direct drawPreview() below covers a
        // dialog whose lists already stood on row 0.
        m_penList->setCurrentRow(0);
        m_brushList->setCurrentRow(0);
        drawPreview();
    }
}

void ColourSchemeDialog::choosePenColour()
{
    // The chooser opens on the present colour. An empty answer leaves the role as it was, and the
    // repaint after it does no harm.
    if (const auto colour = m_prompt.chooseColour(this, selectedPenColour()))
        setSelectedPenColour(*colour);
    drawPreview();
}

void ColourSchemeDialog::chooseBrushColour()
{
    if (const auto colour = m_prompt.chooseColour(this, selectedBrushColour()))
        setSelectedBrushColour(*colour);
    drawPreview();
}

// Both saves run inside runCommand(), and the dialog closes only when that returns true. Otherwise
// it stays open with the working colours intact, so the user can try again or cancel.
void ColourSchemeDialog::accept()
{
    if (runCommand(m_prompt, this, [this] {
            saveColours(m_hive, m_workingColours);
            savePreviewColour(m_hive, m_workingColours.preview);
        }))
        QDialog::accept();
}

} // namespace kinora
