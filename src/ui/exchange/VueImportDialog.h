#pragma once

#include "exchange/VueImport.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kinora {

class RegistryHive;
class UserPrompt;

// The dialog "Import VUE": which object of the script to take (listed only when the script moves
// more than one; "All objects, as written" comes first and is chosen unless the user picks an
// object) and whether the import keeps the orientation and folds the frames into legs. The two
// check boxes are kept in the settings from one import to the next.
class VueImportDialog : public QDialog
{
    Q_OBJECT

public:
    // Below HKEY_CURRENT_USER.
    static constexpr const char *Key = "Software\\Kinora\\VUE Import";

    VueImportDialog(UserPrompt &prompt, RegistryHive &hive, QWidget *parent = nullptr);

    // Asks for the options of importing a script with these objects; nothing when cancelled.
    std::optional<VueImportOptions> ask(const QString &scriptName,
                                        const std::vector<VueObject> &objects);

    // The options the fields give now.
    VueImportOptions options() const;

    void accept() override;

private:
    UserPrompt &m_prompt;
    RegistryHive &m_hive;
    std::vector<VueObject> m_objects;

    QLabel *m_scriptLabel = nullptr;
    QLabel *m_objectLabel = nullptr;
    QListWidget *m_objectList = nullptr;
    QCheckBox *m_keepOrientationCheck = nullptr;
    QCheckBox *m_foldCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
