#pragma once

#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace kinora {

// The manual, a window of its own: the HTML pages of the resources (":/manual/"), with links
// between them, Back, Forward and Contents. One instance lives as long as the program.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the page ("windows.html#preview") and brings the window to the front.
    void showPage(const QString &page);
    // The page shown, as given to showPage() (with its anchor, if any).
    QString currentPage() const;

private:
    QTextBrowser *m_browser;
    QPushButton *m_back;
    QPushButton *m_forward;
    QPushButton *m_contents;
};

// The manual's page for a window or dialog of the program, by its object name; the contents
// for any other.
QString manualPageFor(const QString &objectName);

} // namespace kinora
