#include "app/TGradientForm.h"

#include <QIcon>

namespace kinora {

TGradientForm::TGradientForm(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));
}

} // namespace kinora
