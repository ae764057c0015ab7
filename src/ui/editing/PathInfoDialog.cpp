#include "ui/editing/PathInfoDialog.h"

#include "ui/CommandGuard.h"
#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kinora {

namespace {

QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Stems of the timing panels' and labels' object names, in the order of legTiming().
constexpr const char *TimingNames[LegTimingCount] = {"legFrames", "legSeconds"};

// Stems of the motion panels' and labels' object names, in the order of legMotion().
constexpr const char *MotionNames[LegMotionCount] = {"curveLength", "legSpeed"};

// Stems of the value panels' and labels' object names, in the order of legValues().
constexpr const char *ValueNames[LegValueCount]
    = {"xDifference",   "yDifference",    "zDifference",     "pitchDifference",
       "yawDifference", "rollDifference", "scaleDifference", "totalDistance"};

// The label and value rows of a raised panel: the labels 8 pixels from its edge, the rows 20
// apart.
QGridLayout *valueRows(QFrame &panel)
{
    auto *rows = new QGridLayout(&panel);
    const int bevel = panel.frameWidth();
    rows->setContentsMargins(8 - bevel, 8 - bevel, 8 - bevel, 7 - bevel);
    rows->setHorizontalSpacing(2);
    rows->setVerticalSpacing(3);
    rows->setColumnStretch(2, 1);
    return rows;
}

} // namespace

PathInfoDialog::PathInfoDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("pathInfoDialog"));
    setWindowTitle(QStringLiteral("VUE Information"));
    setModal(false);

    m_summaryPanel = new QLabel(this);
    m_summaryPanel->setObjectName(QStringLiteral("summaryPanel"));
    m_summaryPanel->setFixedHeight(25);
    m_summaryPanel->setFrameShape(QFrame::Panel);
    m_summaryPanel->setFrameShadow(QFrame::Sunken);
    m_summaryPanel->setAlignment(Qt::AlignCenter);
    m_summaryPanel->setTextFormat(Qt::PlainText);

    m_legList = new QListWidget(this);
    m_legList->setObjectName(QStringLiteral("legList"));
    m_legList->setFixedSize(161, 169);
    m_legList->setUniformItemSizes(true);
    connect(m_legList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            selectLeg(row);
    });

    m_legPanel = new QFrame(this);
    m_legPanel->setObjectName(QStringLiteral("legPanel"));
    m_legPanel->setFrameShape(QFrame::Panel);
    m_legPanel->setFrameShadow(QFrame::Raised);
    m_legPanel->setLineWidth(2);

    const QFont courier = courierNew();
    QGridLayout *legRows = valueRows(*m_legPanel);
    for (int i = 0; i < LegValueCount; ++i) {
        auto *label = new QLabel(legValueLabel(i), m_legPanel);
        label->setObjectName(QLatin1String(ValueNames[i]) + QStringLiteral("Label"));
        label->setFixedSize(86, 17);
        // The total is what the dialog is mostly opened for.
        if (i == LegValueCount - 1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        fitLabelText(*label);
        auto *value = new QLabel(m_legPanel);
        value->setObjectName(QLatin1String(ValueNames[i]) + QStringLiteral("Panel"));
        value->setFixedSize(129, 17);
        legRows->addWidget(label, i, 0);
        legRows->addWidget(value, i, 1);
        // Fixed pitch, so that the right-aligned numbers line up by their decimal points.
        value->setFont(courier);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        m_valuePanels[static_cast<std::size_t>(i)] = value;
    }

    // Frames and time, below the panels above: of the whole path, then of the selected leg.
    m_framesPanel = new QLabel(this);
    m_framesPanel->setObjectName(QStringLiteral("framesPanel"));
    m_framesPanel->setFixedHeight(25);
    m_framesPanel->setFrameShape(QFrame::Panel);
    m_framesPanel->setFrameShadow(QFrame::Sunken);
    m_framesPanel->setAlignment(Qt::AlignCenter);
    m_framesPanel->setTextFormat(Qt::PlainText);

    auto *timingCaption = new QLabel(QStringLiteral("Frames, time and speed of the selected leg, "
                                                    "as the export writes it:"),
                                     this);
    timingCaption->setObjectName(QStringLiteral("timingCaption"));
    timingCaption->setFixedSize(168, 44);
    timingCaption->setWordWrap(true);

    m_timingPanel = new QFrame(this);
    m_timingPanel->setObjectName(QStringLiteral("timingPanel"));
    m_timingPanel->setFrameShape(QFrame::Panel);
    m_timingPanel->setFrameShadow(QFrame::Raised);
    m_timingPanel->setLineWidth(2);
    QGridLayout *timingRows = valueRows(*m_timingPanel);
    for (int i = 0; i < LegTimingCount; ++i) {
        auto *label = new QLabel(legTimingLabel(i), m_timingPanel);
        label->setObjectName(QLatin1String(TimingNames[i]) + QStringLiteral("Label"));
        label->setFixedSize(86, 17);
        fitLabelText(*label);
        auto *value = new QLabel(m_timingPanel);
        value->setObjectName(QLatin1String(TimingNames[i]) + QStringLiteral("Panel"));
        value->setFixedSize(129, 17);
        timingRows->addWidget(label, i, 0);
        timingRows->addWidget(value, i, 1);
        value->setFont(courier);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        m_timingPanels[static_cast<std::size_t>(i)] = value;
    }
    // Below the frames and seconds: the length the object travels along the curve, and its
    // speed over the leg.
    for (int i = 0; i < LegMotionCount; ++i) {
        auto *label = new QLabel(legMotionLabel(i), m_timingPanel);
        label->setObjectName(QLatin1String(MotionNames[i]) + QStringLiteral("Label"));
        label->setFixedSize(86, 17);
        fitLabelText(*label);
        auto *value = new QLabel(m_timingPanel);
        value->setObjectName(QLatin1String(MotionNames[i]) + QStringLiteral("Panel"));
        value->setFixedSize(129, 17);
        timingRows->addWidget(label, LegTimingCount + i, 0);
        timingRows->addWidget(value, LegTimingCount + i, 1);
        value->setFont(courier);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setTextFormat(Qt::PlainText);
        m_motionPanels[static_cast<std::size_t>(i)] = value;
    }

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setFixedSize(75, 25);
    QFont bold = m_okButton->font();
    bold.setBold(true);
    m_okButton->setFont(bold);
    m_okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_okButton->setDefault(true);
    // OK only hides the dialog: it keeps its contents until the next Information command.
    connect(m_okButton, &QPushButton::clicked, this, &PathInfoDialog::close);

    // The path's summary, its legs beside the selected leg's values, the frames, the selected
    // leg's timing and OK, one below the other.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 11);
    column->setSpacing(0);
    const auto centredPanel = [column](QLabel *panel) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 16, 0);
        row->addWidget(panel);
        column->addLayout(row);
    };
    centredPanel(m_summaryPanel);
    column->addSpacing(15);
    auto *legs = new QHBoxLayout;
    legs->setSpacing(15);
    legs->addWidget(m_legList, 0, Qt::AlignTop);
    legs->addWidget(m_legPanel, 1);
    column->addLayout(legs);
    column->addSpacing(10);
    centredPanel(m_framesPanel);
    column->addSpacing(9);
    auto *timing = new QHBoxLayout;
    timing->setSpacing(8);
    auto *caption = new QVBoxLayout;
    caption->setContentsMargins(0, 2, 0, 0);
    caption->addWidget(timingCaption);
    caption->addStretch(1);
    timing->addLayout(caption);
    timing->addWidget(m_timingPanel, 1);
    column->addLayout(timing);
    column->addSpacing(8);
    column->addWidget(m_okButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    fitDialogToLayout(*this, 425, 400);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void PathInfoDialog::showFor(const DocumentModel &model)
{
    m_model.showFor(model);
    showModel();
    show();
    raise();
    activateWindow();
}

void PathInfoDialog::setFrameTiming(const FrameRate &rate, FrameOptions options)
{
    m_model.setRate(rate);
    m_model.setFrameOptions(options);
}

void PathInfoDialog::selectLeg(int line)
{
    runCommand(m_prompt, this, [&] { m_model.selectLeg(line); });
    showModel();
}

void PathInfoDialog::hideEvent(QHideEvent *event)
{
    // Hidden through OK or the close box alike; the next Information command shows it anew. A
    // spontaneous hide (the desktop minimising it) is no close.
    if (!event->spontaneous())
        m_model.hide();
    QDialog::hideEvent(event);
}

void PathInfoDialog::showModel()
{
    m_filling = true;
    const QStringList &lines = m_model.lines();
    // Refilling the list only when its lines differ keeps its scroll position otherwise.
    if (m_legList->count() != lines.size()
        || (m_legList->count() > 0 && m_legList->item(0)->text() != lines.first())) {
        m_legList->clear();
        m_legList->addItems(lines);
    }
    m_legList->setCurrentRow(m_model.selectedLine());
    if (m_model.selectedLine() < 0)
        m_legList->clearSelection();
    m_filling = false;
    m_summaryPanel->setText(m_model.summary());
    for (int i = 0; i < LegValueCount; ++i)
        m_valuePanels[static_cast<std::size_t>(i)]->setText(
            m_model.values()[static_cast<std::size_t>(i)]);
    m_framesPanel->setText(m_model.framesLine());
    for (int i = 0; i < LegTimingCount; ++i)
        m_timingPanels[static_cast<std::size_t>(i)]->setText(
            m_model.timing()[static_cast<std::size_t>(i)]);
    for (int i = 0; i < LegMotionCount; ++i)
        m_motionPanels[static_cast<std::size_t>(i)]->setText(
            m_model.motion()[static_cast<std::size_t>(i)]);
}

} // namespace kinora
