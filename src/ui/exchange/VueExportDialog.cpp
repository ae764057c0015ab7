#include "ui/exchange/VueExportDialog.h"

#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "exchange/VueObjectName.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QValidator>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <exception>

namespace kinora {

namespace {

// The size the dialog was designed at: it opens so and grows only to hold what it shows.
constexpr int DesignedWidth = 401;
constexpr int DesignedHeight = 154;
// The width of the field captions' column.
constexpr int CaptionWidth = 92;

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *buddy)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// The decimals field: a number typed outside the range stays as typed until the field is left
// (or OK is clicked), and is then brought into the range.
class VueExportDialog::DecimalsSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString &input, int &pos) const override
    {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        return whole.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }

    void fixup(QString &input) const override { input = QString::number(clamped(input)); }

    // The typed text as a whole number within the range; 0 for text that is not one.
    int clamped(const QString &text) const
    {
        bool ok = false;
        const qlonglong typed = text.trimmed().toLongLong(&ok);
        return ok ? static_cast<int>(std::clamp<qlonglong>(typed, minimum(), maximum())) : 0;
    }
};

QString objectNameWarning(const QString &name)
{
    // The script holds the name in the 8-bit encoding it is written in: the rule counts those
    // bytes.
    const QString problems = vueObjectNameProblems(name.toUtf8());
    if (problems.isEmpty())
        return QString();
    return QStringLiteral("Name: ") + problems + QLatin1Char('.');
}

VueExportDialog::VueExportDialog(UserPrompt &prompt, VueExportFields &fields, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_fields(fields)
{
    setObjectName(QStringLiteral("vueExportDialog"));
    setWindowTitle(QStringLiteral("Export As VUE"));
    setDialogWindowFlags(*this);

    m_objectNameEdit = makeEdit(this, QStringLiteral("objectNameEdit"));
    m_objectNameLabel = makeLabel(this, QStringLiteral("objectNameLabel"),
                                  QStringLiteral("3DO Name"), m_objectNameEdit);
    m_nameWarning = new QLabel(this);
    m_nameWarning->setObjectName(QStringLiteral("nameWarning"));
    m_nameWarning->setWordWrap(true);
    QFont small = m_nameWarning->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_nameWarning->setFont(small);
    // Room for two lines from the start: the dialog keeps its height while a name is typed.
    // (Measured as the label lays out two lines of text, which is more than two line spacings.)
    m_nameWarning->setText(QStringLiteral("X\nX"));
    m_nameWarning->setMinimumHeight(m_nameWarning->sizeHint().height());
    m_nameWarning->clear();
    m_nameWarning->setStyleSheet(QStringLiteral("color: #b00000;"));

    m_fileNameEdit = makeEdit(this, QStringLiteral("fileNameEdit"));
    m_fileNameLabel = makeLabel(this, QStringLiteral("fileNameLabel"),
                                QStringLiteral("VUE Filename"), m_fileNameEdit);
    m_browseButton = new QToolButton(this);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    m_browseButton->setFixedSize(21, 21);
    m_browseButton->setAutoRaise(true);
    m_browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browseButton->setToolTip(QStringLiteral("Browse"));

    m_authorEdit = makeEdit(this, QStringLiteral("authorEdit"));
    m_authorLabel
        = makeLabel(this, QStringLiteral("authorLabel"), QStringLiteral("Author"), m_authorEdit);
    m_eMailEdit = makeEdit(this, QStringLiteral("eMailEdit"));
    m_eMailLabel = makeLabel(this, QStringLiteral("eMailLabel"), QStringLiteral("E-Mail Address"),
                             m_eMailEdit);

    m_decimalsSpinBox = new DecimalsSpinBox(this);
    m_decimalsSpinBox->setObjectName(QStringLiteral("decimalsSpinBox"));
    m_decimalsSpinBox->setRange(0, 20);
    m_decimalsSpinBox->setValue(5);
    m_decimalsSpinBox->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_decimalsSpinBox->setMinimumWidth(50);
    m_decimalsLabel = makeLabel(this, QStringLiteral("decimalsLabel"),
                                QStringLiteral("Decimal Positions:"), m_decimalsSpinBox);

    // Off, the script stays as it always was: each interior vertex's frame written twice.
    m_jointsOnceCheck = new QCheckBox(QStringLiteral("Write each joint once"), this);
    m_jointsOnceCheck->setObjectName(QStringLiteral("jointsOnceCheck"));
    m_jointsOnceCheck->setToolTip(
        QStringLiteral("The object moves on at every vertex instead of standing for a frame"));

    m_okButton = makeDialogButton(this, QStringLiteral("okButton"), QStringLiteral("OK"));
    m_cancelButton
        = makeDialogButton(this, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));

    // The row of the path check's offer, shown while the check finds problems.
    m_checkOffer = new QLabel(this);
    m_checkOffer->setObjectName(QStringLiteral("checkOffer"));
    m_checkOffer->setWordWrap(true);
    m_checkOffer->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_checkPathButton = makeDialogButton(this, QStringLiteral("checkPathButton"),
                                         QStringLiteral("Check Path..."));
    m_checkOffer->hide();
    m_checkPathButton->hide();

    for (QPushButton *button : {m_okButton, m_cancelButton, m_checkPathButton})
        button->setMinimumSize(75, 25);
    for (QLineEdit *edit : {m_objectNameEdit, m_authorEdit, m_eMailEdit})
        edit->setMinimumWidth(60);
    for (QLabel *label : {m_objectNameLabel, m_fileNameLabel, m_authorLabel, m_decimalsLabel})
        label->setMinimumWidth(CaptionWidth);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    grid->addWidget(m_objectNameLabel, 0, 0);
    grid->addWidget(m_objectNameEdit, 0, 1);
    // Room for a warning of two lines beside the name.
    grid->addWidget(m_nameWarning, 0, 2, 1, 2);
    auto *fileRow = new QHBoxLayout;
    fileRow->setSpacing(2);
    fileRow->addWidget(m_fileNameEdit, 1);
    fileRow->addWidget(m_browseButton);
    grid->addWidget(m_fileNameLabel, 1, 0);
    grid->addLayout(fileRow, 1, 1, 1, 3);
    grid->addWidget(m_authorLabel, 2, 0);
    grid->addWidget(m_authorEdit, 2, 1);
    grid->addWidget(m_eMailLabel, 2, 2);
    grid->addWidget(m_eMailEdit, 2, 3);
    grid->addWidget(m_decimalsLabel, 3, 0);
    grid->addWidget(m_decimalsSpinBox, 3, 1, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 3, 2, 1, 2);
    grid->addWidget(m_jointsOnceCheck, 4, 0, 1, 4);
    auto *offerRow = new QHBoxLayout;
    offerRow->addWidget(m_checkOffer, 1);
    offerRow->addWidget(m_checkPathButton);
    grid->addLayout(offerRow, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    fitToContents();

    connect(m_objectNameEdit, &QLineEdit::textChanged, this, &VueExportDialog::updateNameWarning);
    connect(m_objectNameEdit, &QLineEdit::textChanged, this, &VueExportDialog::updateCheckOffer);
    connect(m_jointsOnceCheck, &QCheckBox::toggled, this, &VueExportDialog::updateCheckOffer);
    connect(m_browseButton, &QToolButton::clicked, this, &VueExportDialog::browseForFileName);
    connect(m_jointsOnceCheck, &QCheckBox::toggled, this, &VueExportDialog::jointsOnceChanged);
    connect(m_okButton, &QPushButton::clicked, this, &VueExportDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &VueExportDialog::reject);
    connect(m_checkPathButton, &QPushButton::clicked, this, [this] {
        m_checkChosen = true;
        reject();
    });
    // The fields as the last export left them.
    m_objectNameEdit->setText(fields.options.objectName);
    m_authorEdit->setText(fields.options.author);
    m_eMailEdit->setText(fields.options.eMail);
    m_decimalsSpinBox->setValue(fields.options.decimals);
    m_jointsOnceCheck->setChecked(fields.options.jointsOnce);
    updateNameWarning();
}

void VueExportDialog::updateNameWarning()
{
    const QString warning = objectNameWarning(m_objectNameEdit->text());
    m_nameWarning->setText(warning);
    m_nameWarning->setToolTip(warning);
    fitToContents();
}

VueExportOptions VueExportDialog::options() const
{
    VueExportOptions options;
    options.objectName = m_objectNameEdit->text();
    options.author = m_authorEdit->text();
    options.eMail = m_eMailEdit->text();
    options.decimals = m_decimalsSpinBox->value();
    options.jointsOnce = m_jointsOnceCheck->isChecked();
    return options;
}

QString VueExportDialog::fileName() const
{
    return m_fileNameEdit->text();
}

void VueExportDialog::setCheckOffer(CheckFinding finding, std::function<void()> showCheck)
{
    m_checkFinding = std::move(finding);
    m_showCheck = m_checkFinding ? std::move(showCheck) : nullptr;
    updateCheckOffer();
}

QString VueExportDialog::checkOfferText() const
{
    return m_checkOffer && m_checkOffer->isVisibleTo(this) ? m_checkOffer->text() : QString();
}

void VueExportDialog::updateCheckOffer()
{
    // Asked anew for the fields as they are now: the offer tells about what OK would write. A
    // path the check cannot sample is one the export refuses too, and OK says why; the offer
    // then stays away rather than raise the same error at every key typed.
    QString text;
    if (m_checkFinding) {
        try {
            text = m_checkFinding(options());
        } catch (const std::exception &) {
            text.clear();
        }
    }
    m_checkOffer->setText(text);
    const bool offered = !text.isEmpty();
    m_checkOffer->setVisible(offered);
    m_checkPathButton->setVisible(offered);
    fitToContents();
}

void VueExportDialog::fitToContents()
{
    fitDialogToLayout(*this, DesignedWidth, DesignedHeight);
}

std::optional<VueExportRequest> VueExportDialog::ask(const PathDocument &document,
                                                     const QString &objectName)
{
    if (!objectName.isEmpty())
        m_objectNameEdit->setText(objectName);
    const QFileInfo file(document.fileName);
    QString proposed = vueFileName(file.fileName());
    if (!document.isUntitled() && file.isAbsolute()) {
        // An entry of an archive ("ARCHIVE.GOB/ENTRY") lies in no folder: its script goes
        // beside the archive.
        QString folder = file.absolutePath();
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot()) {
            const QString parent = QFileInfo(folder).absolutePath();
            if (parent == folder)
                break;
            folder = parent;
        }
        proposed = QDir(folder).filePath(proposed);
    } else
        proposed = QDir(m_fields.folder.isEmpty() ? QDir::homePath() : m_fields.folder)
                       .filePath(proposed);
    m_fileNameEdit->setText(QDir::toNativeSeparators(proposed));
    m_document = &document;
    m_checkChosen = false;
    m_requested = false;
    m_prompt.execDialog(*this);
    m_document = nullptr;
    m_fields.options = options();
    const std::function<void()> showCheck = m_checkChosen ? m_showCheck : nullptr;
    setCheckOffer(nullptr, nullptr);
    if (showCheck)
        showCheck();
    if (!m_requested)
        return std::nullopt;
    return VueExportRequest {m_fileNameEdit->text(), options()};
}

void VueExportDialog::browseForFileName()
{
    const std::optional<QString> chosen = m_prompt.saveFileName(
        this, QStringLiteral("VUE Filename"), QStringLiteral("3DStudio VUE Animation Script|*.vue"),
        m_fileNameEdit->text());
    if (chosen)
        m_fileNameEdit->setText(QDir::toNativeSeparators(*chosen));
}

void VueExportDialog::accept()
{
    // A typed number of decimals outside 0 ... 20 is brought into the range, as when the field
    // loses the focus; text that is not a whole number counts as 0.
    m_decimalsSpinBox->setValue(m_decimalsSpinBox->clamped(m_decimalsSpinBox->cleanText()));

    const QString path = m_fileNameEdit->text();
    if (!m_document) {
        done(QDialog::Rejected);
        return;
    }
    // Whatever the export refuses is found before the question, so that answering Yes never
    // leaves the user without the old file and without a new one.
    if (m_document->isEmpty()) {
        done(QDialog::Accepted);
        m_prompt.message(this, QStringLiteral("Kinora"), QString::fromLatin1(NoVerticesToExport),
                         MessageIcon::None, MessageButtons::Ok);
        return;
    }
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const MessageAnswer answer = m_prompt.message(
            this, QStringLiteral("Kinora"), path + QStringLiteral(" already exists?"),
            MessageIcon::Warning, MessageButtons::YesNoCancel);
        done(QDialog::Accepted);
        if (answer != MessageAnswer::Yes)
            return;
    } else {
        done(QDialog::Accepted);
    }
    m_requested = true;
}

} // namespace kinora
