#pragma once

#include "document/RecoveryStore.h"

#include <QDialog>

#include <vector>

class QTreeWidget;

namespace kinora {

// "Recover Unsaved Paths": the copies an earlier run left, each with its file name, time and
// number of vertices (or why it is damaged), and the choice Recover, Discard or Later. The
// result of exec() is one of the Choice values; closing the dialog otherwise means Later.
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    enum Choice { Later = 0, Recover = 2, Discard = 3 };

    explicit RecoveryDialog(const std::vector<RecoveryCopy> &copies, QWidget *parent = nullptr);

    // The rows as listed, for tests and for the screen reader.
    QStringList rows() const;

private:
    QTreeWidget *m_list = nullptr;
};

} // namespace kinora
