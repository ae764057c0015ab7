/*
 * Lists runs of problems and lets the user jump to one or ask for its fix. showRuns() fills the
 * list and m_lines in the same order, so a list row is also the index of the leg, frame and fix
 * behind its text. The dialog changes no path itself: choosing a line and pressing Fix only emit
 * signals. markStale() keeps the lines but withdraws their fixes until the next showRuns(), and
 * showFix() works out the button and its label from the current row and that flag.
 */
#include "ui/editing/PathCheckDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinora {

PathCheckDialog::PathCheckDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("pathCheckDialog"));
    setWindowTitle(QStringLiteral("Check Path"));
    setModal(false);
    resize(520, 320);
    auto *layout = new QVBoxLayout(this);
    m_problemList = new QListWidget(this);
    m_problemList->setObjectName(QStringLiteral("problemList"));
    // One size for all rows spares the list measuring up to ListLimit items.
    m_problemList->setUniformItemSizes(true);
    m_problemCount = new QLabel(this);
    m_problemCount->setObjectName(QStringLiteral("problemCount"));
    m_fixLabel = new QLabel(this);
    m_fixLabel->setObjectName(QStringLiteral("fixLabel"));
    m_fixButton = new QPushButton(QStringLiteral("&Fix"), this);
    m_fixButton->setObjectName(QStringLiteral("fixButton"));
    // A button in a QDialog is auto-default unless told otherwise, and Enter in the list would
    // then press Fix as well as choose the line.
    m_fixButton->setAutoDefault(false);
    layout->addWidget(m_problemList, 1);
    layout->addWidget(m_problemCount);
    auto *fixRow = new QHBoxLayout;
    fixRow->addWidget(m_fixLabel, 1);
    fixRow->addWidget(m_fixButton);
    layout->addLayout(fixRow);
    // A click or Enter on a line chooses it; the current line that the list sets by itself
    // when it takes the focus does not.
    const auto choose = [this](QListWidgetItem *item) {
        const int row = m_problemList->row(item);
        showFix();
        // A leg of -1 names no place to go to, so nothing is emitted; leg 0, that of a one-vertex
        // path, passes.
        if (row >= 0 && std::size_t(row) < m_lines.size() && m_lines[std::size_t(row)].leg >= 0)
            emit problemChosen(m_lines[std::size_t(row)].leg, m_lines[std::size_t(row)].frame);
    };
    connect(m_problemList, &QListWidget::itemClicked, this, choose);
    connect(m_problemList, &QListWidget::itemActivated, this, choose);
    connect(m_problemList, &QListWidget::currentRowChanged, this, [this] { showFix(); });
    connect(m_fixButton, &QPushButton::clicked, this, [this] {
        const int row = m_problemList->currentRow();
        if (m_stale || row < 0 || std::size_t(row) >= m_lines.size())
            return;
        if (const std::optional<HeightFix> &fix = m_lines[std::size_t(row)].fix)
            emit fixRequested(fix->leg, fix->offset);
    });
    showFix();
}

QString PathCheckDialog::countText(std::int64_t total)
{
    if (total == 0)
        return QStringLiteral("no problems");
    return QStringLiteral("%1 %2").arg(total).arg(total == 1 ? QStringLiteral("problem")
                                                             : QStringLiteral("problems"));
}

void PathCheckDialog::showRuns(const std::vector<ProblemRun> &runs, std::int64_t total)
{
    // Clearing the list would otherwise emit currentRowChanged and run showFix() while m_lines
    // still holds the previous check's lines. The call at the end makes up for the blocked
    // signals.
    const QSignalBlocker block(m_problemList);
    m_problemList->clear();
    m_lines.clear();
    m_stale = false;
    m_total = total;
    QStringList lines;
    for (std::size_t i = 0; i < runs.size() && i < ListLimit; ++i) {
        const ProblemRun &run = runs[i];
        lines << problemRunText(run);
        Line line;
        // -1 marks a missing leg or frame, since 0 is a leg of its own.
        line.leg = run.first.leg.value_or(-1);
        line.frame = run.first.frame ? qint64(*run.first.frame) : -1;
        line.fix = heightFixOf(run);
        m_lines.push_back(line);
    }
    m_problemList->addItems(lines);
    QString count = countText(total);
    // Lines and problems are counted apart: 12000 runs with a total of 50000 give "50000 problems
    // (the first 10000 lines listed)".
    if (runs.size() > ListLimit)
        count += QStringLiteral(" (the first %1 lines listed)").arg(ListLimit);
    m_problemCount->setText(count);
    showFix();
}

void PathCheckDialog::markStale()
{
    if (m_stale)
        return;
    m_stale = true;
    m_problemCount->setText(countText(m_total)
                            + QStringLiteral(" (the path has changed since: check it again)"));
    showFix();
}

void PathCheckDialog::showFix()
{
    const int row = m_problemList->currentRow();
    const Line *line
        = row >= 0 && std::size_t(row) < m_lines.size() ? &m_lines[std::size_t(row)] : nullptr;
    // A stale line that had a fix asks for a new check, while a line without one says so whether
    // stale or not. With no current row the label is empty.
    const bool fixable = !m_stale && line && line->fix;
    m_fixButton->setEnabled(fixable);
    if (fixable)
        m_fixLabel->setText(heightFixText(*line->fix));
    else if (line && line->fix)
        m_fixLabel->setText(QStringLiteral("Check the path again to fix it."));
    else if (line)
        m_fixLabel->setText(QStringLiteral("No fix is clear for this problem."));
    else
        m_fixLabel->setText(QString());
}

} // namespace kinora
