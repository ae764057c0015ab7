#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace kinora {

// The splash window shown while the program starts: the program's picture, its name and
// version, without border or caption, above every other window. A click on the picture hides it.
class SplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_outerPanel;
    QFrame *m_innerPanel;
    QLabel *m_picture;
    QLabel *m_nameLabel;
    QLabel *m_versionLabel;
};

} // namespace kinora
