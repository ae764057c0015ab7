// The panels and controls of a document window.
#include "app/TForm1.h"

#include "view/ui/TPaintBox.h"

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

// Creates the controls of the vertex panel and the drawing surface and keeps the surface's parts
// in place. The vertex panel uses fixed positions, while the surface is laid out again whenever
// Panel1 changes size: eventFilter sees the resize and calls Panel1Resize, which places the scroll
// bars and the paint box and then tells the view its new size. LabelVertexRows fills the table
// that BuildControlPanel creates, so it has to run later. The labels below stand in row order, one
// for each of the table's nine rows.
const char *const RowLabels[] = {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps",
                                 "B\u00e9z. Mag."};

QFrame *MakePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

QScrollBar *MakeScrollBar(QWidget *parent, const char *name, Qt::Orientation orientation)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    // The range comes before the value: a new scroll bar ends at 99, and setting 5000 first would
    // be cut down to that.
    bar->setRange(ScrollPosition::Min, ScrollPosition::Max);
    bar->setValue(5000);
    bar->setSingleStep(ScrollPosition::SmallChange);
    bar->setPageStep(ScrollPosition::LargeChange);
    // Using a scroll bar leaves the keyboard focus where it was.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

// Positions are absolute, so a change in one height means moving what lies below. The table starts
// at 56 and is 166 high, ending at 222; the kind box follows at 224 and ends at 281; the check box
// stands at 288.
void TForm1::BuildControlPanel()
{
    ControlPanel = MakePanel(this, "ControlPanel");
    ControlPanel->setFixedWidth(113);

    Bevel1 = new QFrame(ControlPanel);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 0, 113, 2);

    Panel3 = new QLabel(ControlPanel);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 6, 97, 19);
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Sunken);
    Panel3->setAlignment(Qt::AlignCenter);

    TrackBar1 = new QSlider(Qt::Horizontal, ControlPanel);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(0, 26, 112, 18);
    // Leaves a single position, 0, until a wider range is set.
    TrackBar1->setRange(0, 0);
    TrackBar1->setTickPosition(QSlider::TicksAbove);
    TrackBar1->setTickInterval(1);

    VertString = new QTableWidget(9, 2, ControlPanel);
    VertString->setObjectName(QStringLiteral("VertString"));
    VertString->setGeometry(0, 56, 112, 166);
    VertString->horizontalHeader()->hide();
    VertString->verticalHeader()->hide();
    // The minimum is lowered first so that the style's own minimum does not stand in the way of
    // the small sections. Two columns of 53 take 106 of the 112 pixels, and nine rows of 17 take
    // 153 of the 166.
    VertString->horizontalHeader()->setMinimumSectionSize(1);
    VertString->verticalHeader()->setMinimumSectionSize(1);
    VertString->horizontalHeader()->setDefaultSectionSize(53);
    VertString->verticalHeader()->setDefaultSectionSize(17);
    VertString->setShowGrid(true);
    VertString->setTextElideMode(Qt::ElideNone);
    VertString->setWordWrap(false);
    VertString->setEditTriggers(QAbstractItemView::AllEditTriggers);
    VertString->setSelectionMode(QAbstractItemView::SingleSelection);
    VertString->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int row = 0; row < 9; ++row) {
        auto *label = new QTableWidgetItem;
        // Column 0 is fixed: it holds the labels and cannot be edited or selected.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        VertString->setItem(row, 0, label);
        // The value cells get items as well, so item(row, 1) does not return null. The table owns
        // the items of both columns.
        VertString->setItem(row, 1, new QTableWidgetItem);
    }

    VUEKindBox = new QGroupBox(QStringLiteral("Kind"), ControlPanel);
    VUEKindBox->setObjectName(QStringLiteral("VUEKindBox"));
    VUEKindBox->setGeometry(0, 224, 112, 57);
    VUEKindNormal = new QRadioButton(QStringLiteral("Normal"), VUEKindBox);
    VUEKindNormal->setObjectName(QStringLiteral("VUEKindNormal"));
    VUEKindNormal->setGeometry(8, 16, 100, 17);
    // Radio buttons with the same parent exclude each other, so choosing the other one clears this
    // one.
    VUEKindNormal->setChecked(true);
    VUEKindBezier = new QRadioButton(QString::fromUtf8("B\u00e9zier Curve"), VUEKindBox);
    VUEKindBezier->setObjectName(QStringLiteral("VUEKindBezier"));
    VUEKindBezier->setGeometry(8, 35, 100, 17);

    cbGrad = new QCheckBox(QStringLiteral("Gradiated"), ControlPanel);
    cbGrad->setObjectName(QStringLiteral("cbGrad"));
    cbGrad->setGeometry(22, 288, 69, 17);
    // Replaces the 69 by 17 size with what the caption needs in the current font; the position
    // stays.
    cbGrad->adjustSize();
}

void TForm1::LabelVertexRows()
{
    for (int row = 0; row < 9; ++row)
        VertString->item(row, 0)->setText(QString::fromUtf8(RowLabels[row]));
}

void TForm1::BuildSurface()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setLineWidth(1);
    // Without this the white palette colour set below would not be painted.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);

    PaintBox1 = new TPaintBox(Panel1);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    // Makes a right click emit customContextMenuRequested, which BuildMenus uses to open the popup
    // menu.
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PaintBox1->OnPaint = [this](QPainter &painter) { PaintBox1Paint(painter); };

    // The bottom panel is laid out first and spans the whole width; the right one stands above it.
    Panel2 = MakePanel(Panel1, "Panel2");
    Panel2->setAutoFillBackground(true);
    Panel2->setBackgroundRole(QPalette::Button);
    ScrollBar1 = MakeScrollBar(Panel2, "ScrollBar1", Qt::Horizontal);
    Panel4 = MakePanel(Panel1, "Panel4");
    Panel4->setAutoFillBackground(true);
    Panel4->setBackgroundRole(QPalette::Button);
    ScrollBar2 = MakeScrollBar(Panel4, "ScrollBar2", Qt::Vertical);
    // Panel1Resize reads this width to work out the length of the horizontal bar.
    ScrollBar2->setFixedWidth(16);

    // Connected after the starting value was set, so creating the bars does not scroll the view.
    // Later changes made by code arrive here too, not just those made by the user.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Scroll(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Scroll(); });
    Panel1->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class result is passed on, so Panel1 still handles its
    // own resize.
    if (watched == Panel1 && event->type() == QEvent::Resize)
        Panel1Resize();
    return QWidget::eventFilter(watched, event);
}

void TForm1::Panel1Resize()
{
    const QRect inner = Panel1->contentsRect();
    // QRect::bottom and right name the last pixel inside, hence 15 for a strip of 16. With
    // contents of 300 by 200 at (1, 1), bottom is 200 and the strip covers 185 to 200; the paint
    // box gets 284 by 184.
    Panel2->setGeometry(inner.left(), inner.bottom() - 15, inner.width(), 16);
    Panel4->setGeometry(inner.right() - 15, inner.top(), 16, std::max(0, inner.height() - 16));
    PaintBox1->setGeometry(inner.left(), inner.top(), std::max(0, inner.width() - 16),
                           std::max(0, inner.height() - 16));
    // Ends where the vertical bar's column begins, leaving the corner empty: a panel 300 wide
    // gives a bar of 284.
    ScrollBar1->setGeometry(0, 0, std::max(0, Panel2->width() - ScrollBar2->width()), 16);
    ScrollBar2->setGeometry(0, 0, 16, Panel4->height());
    // Comes last because it passes on the size the paint box has just been given.
    View.Resize(PaintBox1->width(), PaintBox1->height());
}

} // namespace kinora
