#include "ui/editing/PathCheckDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kinora {

PathCheckDialog::PathCheckDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("pathCheckDialog"));
    setWindowTitle(QStringLiteral("Check Path"));
    setModal(false);
    resize(460, 300);
    auto *layout = new QVBoxLayout(this);
    m_problemList = new QListWidget(this);
    m_problemList->setObjectName(QStringLiteral("problemList"));
    m_problemList->setUniformItemSizes(true);
    m_problemCount = new QLabel(this);
    m_problemCount->setObjectName(QStringLiteral("problemCount"));
    layout->addWidget(m_problemList, 1);
    layout->addWidget(m_problemCount);
    // A click or Enter on a line chooses it; the current line that the list sets by itself
    // when it takes the focus does not.
    const auto choose = [this](QListWidgetItem *item) {
        const int row = m_problemList->row(item);
        if (row >= 0 && std::size_t(row) < m_legs.size() && m_legs[std::size_t(row)] >= 0)
            emit legChosen(m_legs[std::size_t(row)]);
    };
    connect(m_problemList, &QListWidget::itemClicked, this, choose);
    connect(m_problemList, &QListWidget::itemActivated, this, choose);
}

QString PathCheckDialog::countText(std::int64_t total)
{
    if (total == 0)
        return QStringLiteral("no problems");
    return QStringLiteral("%1 %2").arg(total).arg(total == 1 ? QStringLiteral("problem")
                                                             : QStringLiteral("problems"));
}

void PathCheckDialog::showProblems(const std::vector<PathProblem> &problems, std::int64_t total)
{
    const QSignalBlocker block(m_problemList);
    m_problemList->clear();
    m_legs.clear();
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < ListLimit; ++i) {
        lines << problemText(problems[i]);
        m_legs.push_back(problems[i].leg.value_or(-1));
    }
    m_problemList->addItems(lines);
    QString count = countText(total);
    if (total > std::int64_t(m_legs.size()))
        count += QStringLiteral(" (the first %1 listed)").arg(m_legs.size());
    m_problemCount->setText(count);
}

} // namespace kinora
