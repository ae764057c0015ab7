#pragma once

#include "exchange/VueWriter.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kinora {

class PathDocument;
class UserPrompt;

// What the export dialog asks for: the script's file and the options it is written with.
struct VueExportRequest
{
    QString path;
    VueExportOptions options;
};

// The fields of the export that the next export proposes again: what was typed (the 3DO name,
// author, e-mail, decimals, "Write each joint once") and the folder of the last script written.
struct VueExportFields
{
    VueExportOptions options;
    QString folder;
};

// The warning shown beside the 3DO name while the game cannot read the name back as typed (the
// rule of vueObjectNameFaults(), on the bytes the script holds); empty when the name is fine.
// The name is still written as typed.
QString objectNameWarning(const QString &name);

// The export dialog "Export As VUE", made for each export. It opens with the fields it is given
// and leaves in them what was typed, however it is closed, so that the next export proposes the
// same. It writes nothing: OK gives the request, which the window's command writes
// (writeVueScript()).
class VueExportDialog : public QDialog
{
    Q_OBJECT

public:
    VueExportDialog(UserPrompt &prompt, VueExportFields &fields, QWidget *parent = nullptr);

    // Asks how the script of `document` is to be written: the file name becomes the document's
    // with "VUE" for its last three characters; a document read from an entry of an archive gets
    // its script proposed beside the archive, a document without a file of its own in the
    // fields' folder (the home folder when empty), never in the process's working folder. A
    // non-empty objectName (the object the document was imported from or last exported as) is
    // proposed as the 3DO name; otherwise the field keeps what it held. OK refuses an empty path
    // (telling why) and asks before an existing file is replaced. None when the user cancels,
    // refuses to replace the file or chooses the offered check.
    std::optional<VueExportRequest> ask(const PathDocument &document,
                                        const QString &objectName = QString());

    // What the path check finds in the script that OK would write with these options, as the
    // offer says it ("The check finds 2 problems in this path."); empty when it finds nothing.
    using CheckFinding = std::function<QString(const VueExportOptions &)>;
    // Offers the path check below the fields while it finds problems in what would be exported:
    // `finding` is asked when the dialog opens and again whenever a field changes, so the offer
    // follows the 3DO name and "Write each joint once" as they are edited. Its "Check Path..."
    // button closes the dialog without writing (the fields keep what was typed) and then runs
    // showCheck. The export itself stays possible. The offer holds for the next ask() only.
    void setCheckOffer(CheckFinding finding, std::function<void()> showCheck);
    // The offer as it stands: its text, empty while none is shown.
    QString checkOfferText() const;
    // The options the fields give now (decimals brought into 0 ... 20).
    VueExportOptions options() const;
    // The script's file name as the field holds it.
    QString fileName() const;

    // OK: the request stands, after asking before it replaces an existing file.
    void accept() override;

signals:
    // "Write each joint once" was switched: the preview follows what the export would write.
    void jointsOnceChanged(bool once);

private:
    class DecimalsSpinBox;

    void browseForFileName();
    void updateNameWarning();

    void updateCheckOffer();
    // Fixes the dialog's size at the designed one, or larger where the controls shown need it.
    void fitToContents();

    UserPrompt &m_prompt;
    VueExportFields &m_fields;
    CheckFinding m_checkFinding;
    std::function<void()> m_showCheck;
    bool m_checkChosen = false;
    QLabel *m_checkOffer = nullptr;
    QPushButton *m_checkPathButton = nullptr;
    // The document being exported, while the dialog runs.
    const PathDocument *m_document = nullptr;
    bool m_requested = false;

    QLabel *m_objectNameLabel = nullptr;
    QLineEdit *m_objectNameEdit = nullptr;
    QLabel *m_nameWarning = nullptr;
    QLabel *m_fileNameLabel = nullptr;
    QLineEdit *m_fileNameEdit = nullptr;
    QToolButton *m_browseButton = nullptr;
    QLabel *m_authorLabel = nullptr;
    QLineEdit *m_authorEdit = nullptr;
    QLabel *m_eMailLabel = nullptr;
    QLineEdit *m_eMailEdit = nullptr;
    QLabel *m_decimalsLabel = nullptr;
    DecimalsSpinBox *m_decimalsSpinBox = nullptr;
    QCheckBox *m_jointsOnceCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
