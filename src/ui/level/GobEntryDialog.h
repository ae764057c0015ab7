#pragma once

#include "level/GobArchive.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kinora {

class UserPrompt;

// The entries of a GOB archive whose names end in an extension (".LEV", ".VUE"), in directory
// order: what the import from an archive offers.
std::vector<GobEntry> gobEntriesOfKind(const GobArchive &archive, const QString &extension);

// Chooses one entry of an archive: its entries of one kind listed by name and size.
class GobEntryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GobEntryDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // Lists the archive's entries ending in `extension` under `title`; the path of the chosen
    // one ("ARCHIVE.GOB/ENTRY"), or nothing when cancelled. An archive without such entries is
    // told about and gives nothing.
    std::optional<QString> choose(const GobArchive &archive, const QString &extension,
                                  const QString &title);

private:
    UserPrompt &m_prompt;
    QLabel *m_archiveLabel = nullptr;
    QTreeWidget *m_entryList = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
