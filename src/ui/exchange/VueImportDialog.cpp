/*
 * Asks which object of a script to import and whether to keep its orientation or fold its frames.
 * ask() fills the controls from the object list and the two stored flags, runs the dialog through
 * the prompt and, once it is accepted, reads the answer back with options(). The flags are written
 * in accept(), so a cancelled dialog leaves the stored ones alone.
 */
#include "ui/exchange/VueImportDialog.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"
#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinora {

namespace {

const QString KeepOrientationValue = QStringLiteral("Keep Orientation");
const QString FoldValue = QStringLiteral("Fold");

bool storedFlag(RegistryHive &hive, const QString &name)
{
    try {
        return readSetting(hive, HKey::CurrentUser, QString::fromLatin1(VueImportDialog::Key), name,
                           SettingValue::boolean(false))
            .toBool();
    } catch (const Error &) {
        return false; // a value of another type: the box starts clear
    }
}

} // namespace

VueImportDialog::VueImportDialog(UserPrompt &prompt, RegistryHive &hive, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_hive(hive)
{
    setObjectName(QStringLiteral("vueImportDialog"));
    setWindowTitle(QStringLiteral("Import VUE"));

    m_scriptLabel = new QLabel(this);
    m_scriptLabel->setObjectName(QStringLiteral("scriptLabel"));
    m_objectLabel = new QLabel(QStringLiteral("The script moves several objects. Take:"), this);
    m_objectLabel->setObjectName(QStringLiteral("objectLabel"));
    m_objectList = new QListWidget(this);
    m_objectList->setObjectName(QStringLiteral("objectList"));
    m_keepOrientationCheck
        = new QCheckBox(QStringLiteral("&Keep the orientation (Pitch, Yaw, Roll, Scale)"), this);
    m_keepOrientationCheck->setObjectName(QStringLiteral("keepOrientationCheck"));
    m_foldCheck = new QCheckBox(QStringLiteral("&Fold the frames back into legs"), this);
    m_foldCheck->setObjectName(QStringLiteral("foldCheck"));
    // Folding needs the orientation of every frame.
    connect(m_foldCheck, &QCheckBox::toggled, this, [this](bool fold) {
        // The box is ticked before it is locked, so folding cannot go without orientation.
        // Unticking Fold only unlocks it; the tick stays.
        if (fold)
            m_keepOrientationCheck->setChecked(true);
        m_keepOrientationCheck->setEnabled(!fold);
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 6);
    column->setSpacing(5);
    column->addWidget(m_scriptLabel);
    column->addSpacing(2);
    column->addWidget(m_objectLabel);
    column->addWidget(m_objectList, 1);
    column->addSpacing(4);
    column->addWidget(m_keepOrientationCheck);
    column->addWidget(m_foldCheck);
    column->addSpacing(4);
    addOkCancelRow(*this, *column, m_okButton, m_cancelButton);
    fitDialogToLayout(*this, 372, 257);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &VueImportDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &VueImportDialog::reject);
    connect(m_objectList, &QListWidget::itemDoubleClicked, this, &VueImportDialog::accept);
}

std::optional<VueImportOptions> VueImportDialog::ask(const QString &scriptName,
                                                     const std::vector<VueObject> &objects)
{
    // Kept for options(), which turns the chosen row back into an object's name.
    m_objects = objects;
    m_scriptLabel->setText(QFileInfo(scriptName).fileName());
    m_objectList->clear();
    const bool several = objects.size() > 1;
    if (several)
        m_objectList->addItems(vueObjectChoices(objects));
    // With a single object the list is empty and this selects nothing, leaving the current row at
    // -1.
    m_objectList->setCurrentRow(0);
    m_objectList->setEnabled(several);
    m_objectLabel->setEnabled(several);
    m_objectLabel->setText(
        several ? QStringLiteral("The script moves %1 objects. Take:").arg(objects.size())
                : QStringLiteral("The script moves one object."));
    const bool fold = storedFlag(m_hive, FoldValue);
    m_foldCheck->setChecked(fold);
    // toggled is emitted only when the state really changes, so the handler may not run for the
    // line above; the lock is therefore set here too.
    m_keepOrientationCheck->setEnabled(!fold);
    // A stored Fold overrides a stored Keep Orientation of false: the box then shows ticked and
    // locked.
    m_keepOrientationCheck->setChecked(fold || storedFlag(m_hive, KeepOrientationValue));
    if (m_prompt.execDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return options();
}

VueImportOptions VueImportDialog::options() const
{
    VueImportOptions options;
    const int row = m_objectList->currentRow();
    // Row 0 names no particular object, and the objects follow from row 1: row 2 gives
    // m_objects[1]. That shift is why the row may equal the size. A disabled list, as for a single
    // object, leaves options.object at its default.
    if (m_objectList->isEnabled() && row >= 1 && std::size_t(row) <= m_objects.size())
        options.object = m_objects[std::size_t(row - 1)].name;
    options.keepOrientation = m_keepOrientationCheck->isChecked();
    options.fold = m_foldCheck->isChecked();
    return options;
}

// Runs for OK and for a double click on a row. Both flags share one try block, so when the first
// write fails the second is not attempted. Keep Orientation is stored as ticked when Fold forced
// it, and so it comes back ticked the next time.
void VueImportDialog::accept()
{
    // Settings that cannot be stored are told about; the import goes on.
    try {
        const QString key = QString::fromLatin1(Key);
        writeSetting(m_hive, HKey::CurrentUser, key, KeepOrientationValue,
                     SettingValue::boolean(m_keepOrientationCheck->isChecked()));
        writeSetting(m_hive, HKey::CurrentUser, key, FoldValue,
                     SettingValue::boolean(m_foldCheck->isChecked()));
    } catch (const Error &e) {
        m_prompt.message(this, QStringLiteral("Kinora"), e.message(), MessageIcon::Warning,
                         MessageButtons::Ok);
    }
    QDialog::accept();
}

} // namespace kinora
