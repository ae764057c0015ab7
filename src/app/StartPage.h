#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace kinora {

// What the main window shows while no path is open: New Path, Open, the files opened last,
// Open Level from Archive and the manual, each a button that says what it does.
class StartPage : public QWidget
{
    Q_OBJECT

public:
    explicit StartPage(QWidget *parent = nullptr);

    // The files opened last, most recent first (each shown by its name, with its folder).
    void showRecentFiles(const QStringList &paths);

signals:
    void newPathChosen();
    void openChosen();
    void recentFileChosen(const QString &path);
    void levelFromArchiveChosen();
    void manualChosen();

private:
    QVBoxLayout *m_recent;
    QWidget *m_recentBox;
};

} // namespace kinora
