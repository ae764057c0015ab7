/*
 * Builds the export form, turns its fields into a VueExportOptions and starts the writing of the
 * script. mnuFileExportClick() presets the file name and keeps the document's address in
 * m_document while the form runs; button1Click() needs that address and passes the path to
 * write(), which calls writeVueFile(). On OK the form is closed before any message about an empty
 * document and before the script is written. No field but the file name is reset between runs.
 */
#include "exchange/ui/VueExportDialog.h"

#include "document/PathDocument.h"
#include "ui/DialogFrame.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QValidator>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace kinora {

namespace {

// The buddy has to exist already, so the constructor makes each field before its label. The parent
// owns the label and deletes it.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy,
                  const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setBuddy(buddy);
    fitLabelText(*label);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

// The decimals field: a number typed outside the range stays as typed until the field is left
// (or OK is clicked), and is then brought into the range.
class DecimalsSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    // With the range 0 ... 20, QSpinBox calls "25" Invalid, which would block the keystroke. Any
    // whole number is turned into Intermediate here, so it can stand until fixup() runs, while
    // "2x" stays Invalid and cannot be typed.
    QValidator::State validate(QString &input, int &pos) const override
    {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        return whole.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }

    // Qt calls this when it has to settle a text that is not acceptable: "25" becomes "20" and
    // "-3" becomes "0".
    void fixup(QString &input) const override { input = QString::number(clamped(input)); }

    // The typed text as a whole number within the range; 0 for text that is not one.
    int clamped(const QString &text) const
    {
        bool ok = false;
        // Parsing in 64 bits lets a number too large for an int, such as 5000000000, still be
        // recognised and clamped to 20.
        const qlonglong typed = text.trimmed().toLongLong(&ok);
        return ok ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : 0;
    }
};

} // namespace

QString objectNameWarning(const QString &name)
{
    // Both problems can apply at once, so they are collected and joined: a short name such as "my
    // ship" gives only the one about the blank.
    QStringList problems;
    for (const QChar c : name) {
        // Tabs and other control characters count as blanks too, not just the space. One is
        // enough, so the loop stops there.
        if (c.unicode() <= 32) {
            problems << QStringLiteral("the game reads it only up to its first blank");
            break;
        }
    }
    // The script holds the name in the 8-bit encoding it is written in: count those bytes.
    if (name.toLocal8Bit().size() > MaxObjectNameLength)
        problems << QStringLiteral("the game keeps only %1 characters").arg(MaxObjectNameLength);
    if (problems.isEmpty())
        return QString();
    return QStringLiteral("Name: ") + problems.join(QStringLiteral("; ")) + QLatin1Char('.');
}

VueExportDialog::VueExportDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Export As VUE"));
    // All geometries below are fixed pixel positions within this 401 x 130 area, so a change of
    // size or of one field means checking its neighbours.
    setFixedDialogSize(*this, 401, 130);

    edit1 = makeEdit(this, QStringLiteral("Edit1"), QRect(104, 8, 126, 21));
    label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("3DO Name"), edit1,
                       QRect(8, 11, 92, 15));
    nameWarning = new QLabel(this);
    nameWarning->setObjectName(QStringLiteral("NameWarning"));
    // The name field ends at 104 + 126 = 230, so the warning fills the space from 236 to 396
    // beside it.
    nameWarning->setGeometry(236, 2, 160, 32);
    nameWarning->setWordWrap(true);
    QFont small = nameWarning->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    nameWarning->setFont(small);
    nameWarning->setStyleSheet(QStringLiteral("color: #b00000;"));

    edit2 = makeEdit(this, QStringLiteral("Edit2"), QRect(104, 36, 266, 21));
    label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("VUE Filename"), edit2,
                       QRect(8, 39, 92, 15));
    speedButton1 = new QToolButton(this);
    speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    speedButton1->setGeometry(372, 36, 21, 21);
    speedButton1->setAutoRaise(true);
    speedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    speedButton1->setToolTip(QStringLiteral("Browse"));

    edit3 = makeEdit(this, QStringLiteral("Edit3"), QRect(104, 64, 100, 21));
    label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Author"), edit3,
                       QRect(8, 67, 92, 15));
    edit4 = makeEdit(this, QStringLiteral("Edit4"), QRect(293, 64, 100, 21));
    label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("E-Mail Address"), edit4,
                       QRect(210, 67, 82, 15));

    // The member is a plain QSpinBox pointer, but button1Click() casts it to DecimalsSpinBox, so
    // the object made here must be of that class.
    spinEdit1 = new DecimalsSpinBox(this);
    spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    spinEdit1->setGeometry(104, 97, 50, 22);
    // clamped() reads its limits from this range, which matches the 0 ... 20 that checkVueExport()
    // accepts.
    spinEdit1->setRange(0, 20);
    spinEdit1->setValue(5);
    spinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral("Decimal Positions:"),
                       spinEdit1, QRect(8, 100, 96, 15));

    button1 = makeDialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"),
                               QRect(238, 96, 75, 25));
    button2 = makeDialogButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"),
                               QRect(318, 96, 75, 25));

    // textChanged is also emitted when code sets the text, so the warning follows those changes as
    // well as typing.
    connect(edit1, &QLineEdit::textChanged, this, &VueExportDialog::updateNameWarning);
    connect(speedButton1, &QToolButton::clicked, this, &VueExportDialog::speedButton1Click);
    connect(button1, &QPushButton::clicked, this, &VueExportDialog::button1Click);
    connect(button2, &QPushButton::clicked, this, &VueExportDialog::button2Click);
    // The signal reports only later changes; this call sets the warning for the name the field
    // starts with.
    updateNameWarning();
}

void VueExportDialog::updateNameWarning()
{
    const QString warning = objectNameWarning(edit1->text());
    // The label has a fixed size and may not show both problems in full, so the tooltip carries
    // the same text.
    nameWarning->setText(warning);
    nameWarning->setToolTip(warning);
}

// What the form does not ask for keeps its default: writtenAt stays invalid, which means now,
// jointsOnce stays false, and the byte fields stay null so that the texts are written.
VueExportOptions VueExportDialog::options() const
{
    VueExportOptions options;
    options.objectName = edit1->text();
    options.author = edit3->text();
    options.eMail = edit4->text();
    options.decimals = spinEdit1->value();
    return options;
}

void VueExportDialog::mnuFileExportClick(const PathDocument &document)
{
    edit2->setText(vueFileName(document.fileName));
    // Only the address is kept, so the document must live until the dialog has finished; it is
    // cleared below so that no later click can reach an old document.
    m_document = &document;
    m_prompt.execDialog(*this);
    m_document = nullptr;
}

// Only fills in the file name; nothing is written before OK. A cancelled choice leaves the field
// as it was.
void VueExportDialog::speedButton1Click()
{
    const std::optional<QString> chosen = m_prompt.saveFileName(
        this, QStringLiteral("VUE Filename"), QStringLiteral("3DStudio VUE Animation Script|*.vue"),
        edit2->text());
    if (chosen)
        edit2->setText(*chosen);
}

void VueExportDialog::button1Click()
{
    // A typed number of decimals outside 0 ... 20 is brought into the range, as when the field
    // loses the focus; text that is not a whole number counts as 0.
    spinEdit1->setValue(static_cast<DecimalsSpinBox *>(spinEdit1)->clamped(spinEdit1->cleanText()));

    const QString path = edit2->text();
    // Without a document from mnuFileExportClick() there is nothing to write, and write() would
    // dereference a null pointer.
    if (!m_document) {
        done(QDialog::Rejected);
        return;
    }
    // Whatever the export refuses is found before the question, so that answering Yes never
    // leaves the user without the old file and without a new one.
    if (m_document->isEmpty()) {
        // The result is Accepted although no script is written, so it must not be read as a
        // successful export.
        done(QDialog::Accepted);
        m_prompt.message(this, QStringLiteral("Kinora"), QString::fromLatin1(NoVerticesToExport),
                         MessageIcon::None, MessageButtons::Ok);
        return;
    }
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const MessageAnswer answer = m_prompt.message(
            this, QStringLiteral("Kinora"), path + QStringLiteral(" already exists?"),
            MessageIcon::Warning, MessageButtons::YesNoCancel);
        // Every answer closes the form: No and Cancel give up the export rather than return to the
        // fields.
        done(QDialog::Accepted);
        if (answer != MessageAnswer::Yes)
            return;
    } else {
        done(QDialog::Accepted);
    }
    write(path);
}

void VueExportDialog::write(const QString &path)
{
    // The writer checks everything first and replaces an existing file only with a complete
    // script, so a failure leaves the old file as it was.
    const PathDocument &document = *m_document;
    // The dialog is closed by now, so its parent is passed as the widget. The fields still hold
    // their values, and options() reads them here, after the decimals have been corrected.
    runCommand(m_prompt, parentWidget(), [&] { writeVueFile(document, path, options()); });
}

void VueExportDialog::button2Click()
{
    // Edits are not undone: apart from the file name, the next export starts with what was typed
    // here.
    done(QDialog::Rejected);
}

} // namespace kinora
