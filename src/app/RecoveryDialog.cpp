/*
 * Lists the recovery copies in a three-column tree and turns the button clicked into the result of
 * the dialog. The constructor does all the work: it fills one row per copy, sizes the columns and
 * wires the buttons. Nothing here reads, moves or deletes a copy; the caller acts on the result.
 */
#include "app/RecoveryDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kinora {

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryCopy> &copies, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("recoveryDialog"));
    setWindowTitle(QStringLiteral("Recover Unsaved Paths"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(
        QStringLiteral("Kinora was not closed properly. These paths had unsaved changes:"), this);
    layout->addWidget(label);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("recoveryList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("File"), QStringLiteral("Saved"), QStringLiteral("Vertices")});
    for (const RecoveryCopy &copy : copies) {
        auto *item = new QTreeWidgetItem(m_list);
        // A copy without a file name is listed by its own path, so the row is never blank there.
        item->setText(0, copy.fileName.isEmpty() ? copy.copyPath : copy.fileName);
        item->setText(1, QLocale().toString(copy.time.toLocalTime(), QLocale::ShortFormat));
        // The third column has two uses: a sound copy with 12 vertices shows "12", a damaged one
        // "damaged: " and its problem.
        item->setText(2,
                      copy.damaged ? QStringLiteral("damaged: ") + copy.problem
                                   : QString::number(copy.vertexCount));
        item->setToolTip(0, copy.copyPath);
    }
    // Done after the rows are filled, because the widths are measured from the contents.
    for (int column = 0; column < 3; ++column)
        m_list->resizeColumnToContents(column);
    layout->addWidget(m_list);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *recover
        = buttons->addButton(QStringLiteral("&Recover"), QDialogButtonBox::AcceptRole);
    QPushButton *discard
        = buttons->addButton(QStringLiteral("&Discard"), QDialogButtonBox::DestructiveRole);
    QPushButton *later = buttons->addButton(QStringLiteral("&Later"), QDialogButtonBox::RejectRole);
    recover->setObjectName(QStringLiteral("recoverButton"));
    discard->setObjectName(QStringLiteral("discardButton"));
    later->setObjectName(QStringLiteral("laterButton"));
    recover->setDefault(true);
    // Each button ends the dialog through done() with its own Choice; the button box's accepted
    // and rejected signals are not connected. Escape gives QDialog::Rejected, which is 0 and so
    // equals Later.
    connect(recover, &QPushButton::clicked, this, [this] { done(Recover); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });
    connect(later, &QPushButton::clicked, this, [this] { done(Later); });
    layout->addWidget(buttons);
    resize(520, 240);
}

// Reads the texts back from the tree, one string per row with tabs between the columns, so it
// gives what is displayed, damage notes included.
QStringList RecoveryDialog::rows() const
{
    QStringList out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        out << item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\t')
                + item->text(2);
    }
    return out;
}

} // namespace kinora
