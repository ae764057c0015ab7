// The panels and controls of a document window.
#include "app/DocumentWindow.h"

#include "view/ui/DrawingSurface.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>

namespace kinora {

namespace {

// Builds the control column, whose parts sit at fixed pixel positions, and the drawing surface,
// whose parts are placed anew on each resize. A resize of panel1 reaches panel1Resize through the
// event filter, which places the scroll bars and the paint box and then passes the new size to the
// view. Scroll bar changes and paint requests are forwarded to the window's own handlers.
// labelVertexRows fills cells that buildControlPanel creates, so it must run after it.
const char *const RowLabels[] = {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps",
                                 "B\u00e9z. Mag."};

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

QScrollBar *makeScrollBar(QWidget *parent, const char *name, Qt::Orientation orientation)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(ScrollPosition::Min, ScrollPosition::Max);
    // Set after the range, since Qt clamps a value to the range in force, and a new bar's range
    // ends at 99.
    bar->setValue(5000);
    bar->setSingleStep(ScrollPosition::SmallChange);
    bar->setPageStep(ScrollPosition::LargeChange);
    // Without focus the bars cannot take the arrow keys away from the window.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

void DocumentWindow::buildControlPanel()
{
    controlPanel = makePanel(this, "ControlPanel");
    controlPanel->setFixedWidth(113);

    bevel1 = new QFrame(controlPanel);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameShape(QFrame::HLine);
    bevel1->setFrameShadow(QFrame::Sunken);
    bevel1->setGeometry(0, 0, 113, 2);

    panel3 = new QLabel(controlPanel);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setGeometry(8, 6, 97, 19);
    panel3->setFrameShape(QFrame::Panel);
    panel3->setFrameShadow(QFrame::Sunken);
    panel3->setAlignment(Qt::AlignCenter);

    trackBar1 = new QSlider(Qt::Horizontal, controlPanel);
    trackBar1->setObjectName(QStringLiteral("TrackBar1"));
    trackBar1->setGeometry(0, 26, 112, 18);
    trackBar1->setRange(0, 0);
    trackBar1->setTickPosition(QSlider::TicksAbove);
    trackBar1->setTickInterval(1);

    // The nine rows match RowLabels. Two columns of 53 take 106 of the 112 pixels in width, and
    // nine rows of 17 take 153 of the 166 in height.
    vertString = new QTableWidget(9, 2, controlPanel);
    vertString->setObjectName(QStringLiteral("VertString"));
    vertString->setGeometry(0, 56, 112, 166);
    vertString->horizontalHeader()->hide();
    vertString->verticalHeader()->hide();
    // The style's own minimum section size can be larger than 17 pixels, so it is lowered before
    // the small default sizes are set.
    vertString->horizontalHeader()->setMinimumSectionSize(1);
    vertString->verticalHeader()->setMinimumSectionSize(1);
    vertString->horizontalHeader()->setDefaultSectionSize(53);
    vertString->verticalHeader()->setDefaultSectionSize(17);
    vertString->setShowGrid(true);
    vertString->setTextElideMode(Qt::ElideNone);
    vertString->setWordWrap(false);
    vertString->setEditTriggers(QAbstractItemView::AllEditTriggers);
    vertString->setSelectionMode(QAbstractItemView::SingleSelection);
    vertString->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int row = 0; row < 9; ++row) {
        auto *label = new QTableWidgetItem;
        // Column 0 is fixed: it holds the labels and cannot be edited or selected.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        vertString->setItem(row, 0, label);
        // The value cells get empty items at once; a cell without an item would give a null
        // pointer from item(). The table owns the items.
        vertString->setItem(row, 1, new QTableWidgetItem);
    }

    vueKindBox = new QGroupBox(QStringLiteral("Kind"), controlPanel);
    vueKindBox->setObjectName(QStringLiteral("VUEKindBox"));
    vueKindBox->setGeometry(0, 224, 112, 57);
    // Both buttons have the group box as parent, which makes them exclude each other; Normal is
    // checked so that one kind is chosen from the start.
    vueKindNormal = new QRadioButton(QStringLiteral("Normal"), vueKindBox);
    vueKindNormal->setObjectName(QStringLiteral("VUEKindNormal"));
    vueKindNormal->setGeometry(8, 16, 100, 17);
    vueKindNormal->setChecked(true);
    vueKindBezier = new QRadioButton(QString::fromUtf8("B\u00e9zier Curve"), vueKindBox);
    vueKindBezier->setObjectName(QStringLiteral("VUEKindBezier"));
    vueKindBezier->setGeometry(8, 35, 100, 17);

    cbGrad = new QCheckBox(QStringLiteral("Gradiated"), controlPanel);
    cbGrad->setObjectName(QStringLiteral("cbGrad"));
    cbGrad->setGeometry(22, 288, 69, 17);
    // Replaces the 69 by 17 just given with the size the text needs in the current font; the
    // position stays.
    cbGrad->adjustSize();
}

// Relies on the items in column 0 being there, and on RowLabels having an entry for each of the
// nine rows. The labels go through fromUtf8 because of the accented letter in the last one.
void DocumentWindow::labelVertexRows()
{
    for (int row = 0; row < 9; ++row)
        vertString->item(row, 0)->setText(QString::fromUtf8(RowLabels[row]));
}

void DocumentWindow::buildSurface()
{
    panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::Box);
    panel1->setLineWidth(1);
    panel1->setAutoFillBackground(true);
    QPalette white = panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    // Child widgets inherit this white, which is why the two scroll bar panels below switch their
    // background to the Button role.
    panel1->setPalette(white);

    paintBox1 = new DrawingSurface(panel1);
    paintBox1->setObjectName(QStringLiteral("PaintBox1"));
    paintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    paintBox1->onPaint = [this](QPainter &painter) { paintBox1Paint(painter); };

    // The bottom panel is laid out first and spans the whole width; the right one stands above it.
    panel2 = makePanel(panel1, "Panel2");
    panel2->setAutoFillBackground(true);
    panel2->setBackgroundRole(QPalette::Button);
    scrollBar1 = makeScrollBar(panel2, "ScrollBar1", Qt::Horizontal);
    panel4 = makePanel(panel1, "Panel4");
    panel4->setAutoFillBackground(true);
    panel4->setBackgroundRole(QPalette::Button);
    scrollBar2 = makeScrollBar(panel4, "ScrollBar2", Qt::Vertical);
    // panel1Resize subtracts this width from the bottom bar before it places the right bar, so it
    // must hold from the first resize on.
    scrollBar2->setFixedWidth(16);

    connect(scrollBar1, &QScrollBar::valueChanged, this, [this] { scrollBar1Scroll(); });
    connect(scrollBar2, &QScrollBar::valueChanged, this, [this] { scrollBar2Scroll(); });
    panel1->installEventFilter(this);
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panel1 && event->type() == QEvent::Resize)
        panel1Resize();
    // The resize is only observed: the base class's answer is passed on, so panel1 still handles
    // the event itself.
    return QWidget::eventFilter(watched, event);
}

void DocumentWindow::panel1Resize()
{
    const QRect inner = panel1->contentsRect();
    // QRect's bottom() is the last row inside, so minus 15 leaves a strip of 16. With top 1 and
    // height 300, bottom is 300 and the strip covers rows 285 to 300.
    panel2->setGeometry(inner.left(), inner.bottom() - 15, inner.width(), 16);
    // Ends 16 pixels above the bottom strip; in a panel lower than that the height becomes 0
    // instead of negative.
    panel4->setGeometry(inner.right() - 15, inner.top(), 16, std::max(0, inner.height() - 16));
    paintBox1->setGeometry(inner.left(), inner.top(), std::max(0, inner.width() - 16),
                           std::max(0, inner.height() - 16));
    // The bar stops short of the corner below the right one: with an inner width of 400 it is 384
    // wide, the same as the paint box.
    scrollBar1->setGeometry(0, 0, std::max(0, panel2->width() - scrollBar2->width()), 16);
    scrollBar2->setGeometry(0, 0, 16, panel4->height());
    // Comes last because it reads the size the paint box was given above.
    view.resize(paintBox1->width(), paintBox1->height());
}

} // namespace kinora
