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

    QFrame *panel1;
    QFrame *panel2;
    QLabel *image1;
    QLabel *label2;
    QLabel *label3;

    void image1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kinora
