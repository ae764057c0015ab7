#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kinora {

class PathDocument;
class UserPrompt;
struct VueExportOptions;

// The warning shown beside the 3DO name: the game reads an object name with its quotation marks
// up to the first blank and into 32 bytes, so a name with a blank or of more than 29 characters
// (counted in the bytes the script holds) does not arrive whole. Empty when the name is fine. The name is still written as typed.
QString objectNameWarning(const QString &name);
inline constexpr int MaxObjectNameLength = 29;

// The export dialog "Export As VUE". One instance lives for the whole run and keeps its fields
// from one export to the next. OK writes the script of the document given to Execute.
class VueExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VueExportDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // The export command of a document window: the file name becomes the document's with "VUE"
    // for its last three characters, and the dialog runs modally.
    void mnuFileExportClick(const PathDocument &document);

    // The options the fields give now (decimals brought into 0 ... 20).
    VueExportOptions options() const;

    void speedButton1Click();
    void button1Click();
    void button2Click();

    QLabel *label1 = nullptr;
    QLineEdit *edit1 = nullptr; // 3DO Name
    QLabel *nameWarning = nullptr;
    QLabel *label2 = nullptr;
    QLineEdit *edit2 = nullptr; // VUE Filename
    QToolButton *speedButton1 = nullptr;
    QLabel *label3 = nullptr;
    QLineEdit *edit3 = nullptr; // Author
    QLabel *label4 = nullptr;
    QLineEdit *edit4 = nullptr; // E-Mail Address
    QLabel *label5 = nullptr;
    QSpinBox *spinEdit1 = nullptr;
    QPushButton *button1 = nullptr;
    QPushButton *button2 = nullptr;

private:
    void updateNameWarning();
    void write(const QString &path);

    UserPrompt &m_prompt;
    const PathDocument *m_document = nullptr;
};

} // namespace kinora
