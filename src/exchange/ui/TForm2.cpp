/*
 * Runs the modal dialog that exports a path document as a VUE script. mnuFileExportClick proposes
 * a file name and lends the document to the dialog through m_document while it runs. OK settles
 * the decimals, turns away an empty document, asks before replacing a file, closes the dialog and
 * hands the path to Write, which gathers the fields with Options and calls the writer. Because the
 * dialog is closed before the writing starts, errors from the writer are reported over the parent
 * window.
 */
#include "exchange/ui/TForm2.h"

#include "document/PathDocument.h"
#include "editing/ui/DialogFrame.h"
#include "exchange/VueWriter.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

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

// The buddy is taken as an existing widget, so the constructor makes the field before its label.
// The parent owns the label.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy,
                  const QRect &geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setBuddy(buddy);
    FitLabelText(*label);
    return label;
}

QLineEdit *MakeEdit(QWidget *parent, const QString &name, const QRect &geometry)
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

    // QSpinBox calls a number beyond the maximum Invalid, which would make the field refuse the
    // keystroke. Whole numbers are softened to Intermediate instead: with the range 0 to 20, "25"
    // may stand while typing, whereas "2x" is still refused.
    QValidator::State validate(QString &input, int &pos) const override
    {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        return whole.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }

    // Qt calls this when editing ends on text that is not yet acceptable, so a typed "25" turns
    // into "20" here.
    void fixup(QString &input) const override { input = QString::number(Clamped(input)); }

    // The typed text as a whole number within the range; 0 for text that is not one.
    int Clamped(const QString &text) const
    {
        // Parsing in 64 bits lets a number too large for int still be clamped: 3000000000 gives
        // 20, not a failed conversion. The fallback 0 bypasses the clamp, so it fits the field
        // only while its range includes 0.
        bool ok = false;
        const qlonglong typed = text.trimmed().toLongLong(&ok);
        return ok ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : 0;
    }
};

} // namespace

// Collects the problems and joins them into one sentence, so a name can be warned about for both
// its blank and its length. "my ship" gives "Name: the game reads it only up to its first blank."
QString ObjectNameWarning(const QString &name)
{
    QStringList problems;
    for (const QChar c : name) {
        // Codes up to 32 take in tabs and other control characters as well as the space. The first
        // hit ends the loop, so several blanks are reported once.
        if (c.unicode() <= 32) {
            problems << QStringLiteral("the game reads it only up to its first blank");
            break;
        }
    }
    // The script holds the name in the 8-bit encoding it is written in: count those bytes.
    if (name.toLocal8Bit().size() > MaxObjectNameLength)
        problems << QStringLiteral("the game keeps only %1 characters").arg(MaxObjectNameLength);
    // The empty result is what clears the label and its tool tip in UpdateNameWarning.
    if (problems.isEmpty())
        return QString();
    return QStringLiteral("Name: ") + problems.join(QStringLiteral("; ")) + QLatin1Char('.');
}

TForm2::TForm2(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Export As VUE"));
    SetFixedDialogSize(*this, 401, 130);

    Edit1 = MakeEdit(this, QStringLiteral("Edit1"), QRect(104, 8, 126, 21));
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("3DO Name"), Edit1,
                       QRect(8, 11, 92, 15));
    // Sits in the gap to the right of Edit1, which ends at x = 230, and stops at y = 34, just
    // above Edit2. The smaller font and the word wrap help a long warning fit there.
    NameWarning = new QLabel(this);
    NameWarning->setObjectName(QStringLiteral("NameWarning"));
    NameWarning->setGeometry(236, 2, 160, 32);
    NameWarning->setWordWrap(true);
    QFont small = NameWarning->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    NameWarning->setFont(small);
    NameWarning->setStyleSheet(QStringLiteral("color: #b00000;"));

    Edit2 = MakeEdit(this, QStringLiteral("Edit2"), QRect(104, 36, 266, 21));
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("VUE Filename"), Edit2,
                       QRect(8, 39, 92, 15));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(372, 36, 21, 21);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SpeedButton1->setToolTip(QStringLiteral("Browse"));

    Edit3 = MakeEdit(this, QStringLiteral("Edit3"), QRect(104, 64, 100, 21));
    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Author"), Edit3,
                       QRect(8, 67, 92, 15));
    Edit4 = MakeEdit(this, QStringLiteral("Edit4"), QRect(293, 64, 100, 21));
    Label4 = MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("E-Mail Address"), Edit4,
                       QRect(210, 67, 82, 15));

    // Button1Click casts SpinEdit1 to DecimalsSpinBox without a check, so the object made here
    // must stay of that class.
    SpinEdit1 = new DecimalsSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(104, 97, 50, 22);
    SpinEdit1->setRange(0, 20);
    SpinEdit1->setValue(5);
    SpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Label5 = MakeLabel(this, QStringLiteral("Label5"), QStringLiteral("Decimal Positions:"),
                       SpinEdit1, QRect(8, 100, 96, 15));

    Button1 = MakeDialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"),
                               QRect(238, 96, 75, 25));
    Button2 = MakeDialogButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"),
                               QRect(318, 96, 75, 25));

    // The signals are connected after all the widgets exist; UpdateNameWarning uses both Edit1 and
    // NameWarning.
    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::UpdateNameWarning);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    UpdateNameWarning();
}

void TForm2::UpdateNameWarning()
{
    // The tool tip repeats the text so that a warning too long for the small label can still be
    // read whole.
    const QString warning = ObjectNameWarning(Edit1->text());
    NameWarning->setText(warning);
    NameWarning->setToolTip(warning);
}

// Decimals come from the spin box's value, not its text, so Button1Click has to settle the typed
// text before this is called for an export.
VueExportOptions TForm2::Options() const
{
    VueExportOptions options;
    options.ObjectName = Edit1->text();
    options.Author = Edit3->text();
    options.EMail = Edit4->text();
    options.Decimals = SpinEdit1->value();
    return options;
}

// The document is borrowed, not copied, and must live until this returns. Only the file name is
// set anew; the other fields keep what they held.
void TForm2::mnuFileExportClick(const PathDocument &document)
{
    Edit2->setText(VUEFileName(document.FileName));
    m_document = &document;
    m_prompt.ExecDialog(*this);
    // Cleared so that no pointer to the document outlives the call; without a document, OK merely
    // rejects.
    m_document = nullptr;
}

// The current text is passed as the starting name, and it stays untouched when no file is chosen.
void TForm2::SpeedButton1Click()
{
    const std::optional<QString> chosen = m_prompt.SaveFileName(
        this, QStringLiteral("VUE Filename"), QStringLiteral("3DStudio VUE Animation Script|*.vue"),
        Edit2->text());
    if (chosen)
        Edit2->setText(*chosen);
}

// Clicking OK need not have ended the editing of the decimals, so the text is clamped here
// explicitly before anything reads the value.
void TForm2::Button1Click()
{
    // A typed number of decimals outside 0 ... 20 is brought into the range, as when the field
    // loses the focus; text that is not a whole number counts as 0.
    SpinEdit1->setValue(static_cast<DecimalsSpinBox *>(SpinEdit1)->Clamped(SpinEdit1->cleanText()));

    const QString path = Edit2->text();
    if (!m_document) {
        done(QDialog::Rejected);
        return;
    }
    // Whatever the export refuses is found before the question, so that answering Yes never
    // leaves the user without the old file and without a new one.
    if (m_document->IsEmpty()) {
        done(QDialog::Accepted);
        m_prompt.Message(this, QStringLiteral("Kinora"), QString::fromLatin1(NoVerticesToExport),
                         MessageIcon::None, MessageButtons::Ok);
        return;
    }
    // An empty path skips the question, as there is no file to replace, and goes on to Write.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const MessageAnswer answer = m_prompt.Message(
            this, QStringLiteral("Kinora"), path + QStringLiteral(" already exists?"),
            MessageIcon::Warning, MessageButtons::YesNoCancel);
        // The dialog closes whatever the answer is: No and Cancel both end the export without
        // writing and do not lead back to the fields.
        done(QDialog::Accepted);
        if (answer != MessageAnswer::Yes)
            return;
    } else {
        done(QDialog::Accepted);
    }
    // m_document is still set although done() has been called, because mnuFileExportClick clears
    // it after ExecDialog returns.
    Write(path);
}

// Needs m_document to be set; Button1Click has already returned if it is null.
void TForm2::Write(const QString &path)
{
    // The writer checks everything first and replaces an existing file only with a complete
    // script, so a failure leaves the old file as it was.
    const PathDocument &document = *m_document;
    RunCommand(m_prompt, parentWidget(), [&] { WriteVUEFile(document, path, Options()); });
}

void TForm2::Button2Click()
{
    done(QDialog::Rejected);
}

} // namespace kinora
