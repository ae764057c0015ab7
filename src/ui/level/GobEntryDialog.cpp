/*
 * Picks one file out of a GOB archive and hands back its path in the form archive path, slash,
 * entry name. The archive's directory is first filtered by extension; an empty result is reported
 * through the prompt and ends the call before the dialog is shown. Otherwise the tree is refilled
 * from the filtered entries, and the row chosen there is used as an index into those same entries,
 * so tree and vector must keep the same order.
 */
#include "ui/level/GobEntryDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kinora {

// The comparison is on the end of the name and ignores case, so ".vue" finds "PATH.VUE". The
// entries are copied, so the result does not depend on the archive's own list.
std::vector<GobEntry> gobEntriesOfKind(const GobArchive &archive, const QString &extension)
{
    std::vector<GobEntry> found;
    for (const GobEntry &e : archive.entries())
        if (QString::fromLatin1(e.name).endsWith(extension, Qt::CaseInsensitive))
            found.push_back(e);
    return found;
}

GobEntryDialog::GobEntryDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("gobEntryDialog"));
    m_archiveLabel = new QLabel(this);
    m_archiveLabel->setObjectName(QStringLiteral("archiveLabel"));
    m_entryList = new QTreeWidget(this);
    m_entryList->setObjectName(QStringLiteral("entryList"));
    m_entryList->setRootIsDecorated(false);
    m_entryList->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    m_entryList->header()->resizeSection(0, 180);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 7);
    column->setSpacing(5);
    column->addWidget(m_archiveLabel);
    column->addWidget(m_entryList, 1);
    column->addSpacing(3);
    addOkCancelRow(*this, *column, m_okButton, m_cancelButton);
    fitDialogToLayout(*this, 320, 300);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A double click answers the dialog like OK; the clicked item is the current one by then.
    connect(m_entryList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<QString> GobEntryDialog::choose(const GobArchive &archive, const QString &extension,
                                              const QString &title)
{
    const std::vector<GobEntry> entries = gobEntriesOfKind(archive, extension);
    const QString archiveName = QDir::toNativeSeparators(archive.path());
    if (entries.empty()) {
        // Both texts go into one arg() call, so a "%2" inside the archive's path is not taken for
        // a placeholder.
        m_prompt.message(this, QStringLiteral("Kinora"),
                         QStringLiteral("%1 holds no %2 file.").arg(archiveName, extension),
                         MessageIcon::Information, MessageButtons::Ok);
        return std::nullopt;
    }
    setWindowTitle(title);
    m_archiveLabel->setText(QFileInfo(archive.path()).fileName());
    // The dialog can be used again for another archive, so the rows of the last call go first.
    m_entryList->clear();
    for (const GobEntry &e : entries) {
        auto *item = new QTreeWidgetItem(
            m_entryList, {QString::fromLatin1(e.name), QStringLiteral("%1 bytes").arg(e.size)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // There is at least one entry here, so OK has a choice from the start.
    m_entryList->setCurrentItem(m_entryList->topLevelItem(0));
    if (m_prompt.execDialog(*this) != QDialog::Accepted || !m_entryList->currentItem())
        return std::nullopt;
    // The tree is never sorted, so row 2 is entries[2]; turning sorting on would return the wrong
    // name.
    const int row = m_entryList->indexOfTopLevelItem(m_entryList->currentItem());
    return archive.path() + QLatin1Char('/') + QString::fromLatin1(entries[std::size_t(row)].name);
}

} // namespace kinora
