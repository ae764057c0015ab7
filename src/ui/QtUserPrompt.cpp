/*
 * Puts questions to the user in modal Qt windows and translates between the program's own types
 * and Qt's. Every window is preceded by the beforeShowing() hook, and a cancelled file or colour
 * dialog comes back as an empty optional. The open dialog's folder is the only thing carried from
 * one question to the next.
 */
#include "ui/QtUserPrompt.h"

#include "view/QPainterCanvas.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace kinora {

QStringList nameFiltersFromPipeFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return filters;
}

MessageAnswer QtUserPrompt::message(QWidget *parent, const QString &caption, const QString &text,
                                    MessageIcon icon, MessageButtons buttons)
{
    beforeShowing();
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter then answers No, so Yes has to be chosen on purpose.
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    // The Cancel button of YesNoCancel arrives here as well and falls through to the last line.
    default:
        // The close box of a question counts as its cancelling answer.
        if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo)
            return MessageAnswer::No;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

std::optional<QString> QtUserPrompt::openFileName(QWidget *parent, const QString &title,
                                                  const QString &filter)
{
    // Shares the remembered folder with openFileNameAt(); entry 0 is the one a file dialog starts
    // with anyway.
    return openFileNameAt(parent, title, filter, 0);
}

std::optional<QString> QtUserPrompt::openFileNameAt(QWidget *parent, const QString &title,
                                                    const QString &filter, int selectedFilter)
{
    beforeShowing();
    QFileDialog dialog(parent, title, m_lastOpenFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = nameFiltersFromPipeFilter(filter);
    dialog.setNameFilters(filters);
    // An index outside the list is ignored and leaves the first filter chosen. The upper bound
    // also keeps filters[selectedFilter] within the list.
    if (selectedFilter > 0 && selectedFilter < filters.size())
        dialog.selectNameFilter(filters[selectedFilter]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString file = dialog.selectedFiles().constFirst();
    // Reached only after a file was accepted, so cancelling leaves the remembered folder
    // unchanged.
    m_lastOpenFolder = QFileInfo(file).absolutePath();
    return file;
}

std::optional<QString> QtUserPrompt::saveFileName(QWidget *parent, const QString &title,
                                                  const QString &filter, const QString &initialName)
{
    beforeShowing();
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFiltersFromPipeFilter(filter));
    // The caller asks its own overwrite question, once the name is chosen.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    // An absolute initial name sets both folder and file name. Of a relative one only the last
    // part is used: "sub/a.knr" proposes "a.knr" in the dialog's own starting folder.
    const QFileInfo initial(initialName);
    if (initial.isAbsolute())
        dialog.setDirectory(initial.absolutePath());
    dialog.selectFile(initial.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<std::uint32_t> QtUserPrompt::chooseColour(QWidget *parent, std::uint32_t initial)
{
    beforeShowing();
    // getColor() returns an invalid colour on cancel, which keeps cancelling distinct from
    // choosing black.
    const QColor colour = QColorDialog::getColor(toQColor(initial), parent);
    if (!colour.isValid())
        return std::nullopt;
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. The top byte
    // stays 0, as alpha is not carried over.
    return static_cast<std::uint32_t>(colour.red())
        | (static_cast<std::uint32_t>(colour.green()) << 8)
        | (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// The caller keeps the dialog and can read its fields afterwards. Calling dialog.exec() directly
// would skip the hook.
int QtUserPrompt::execDialog(QDialog &dialog)
{
    beforeShowing();
    return dialog.exec();
}

} // namespace kinora
