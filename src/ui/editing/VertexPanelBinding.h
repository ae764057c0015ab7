#pragma once

#include <QObject>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QTableWidget;
class QWidget;

namespace kinora {

class UserPrompt;
class VertexEditor;

// The controls of a document window's vertex editor panel.
struct VertexPanelWidgets
{
    QLabel *vertexCounter = nullptr;
    QSlider *vertexSlider = nullptr;
    QTableWidget *vertexGrid = nullptr; // 9 rows x 2 columns, labels in column 0
    QRadioButton *straightLegButton = nullptr; // "Normal"
    QRadioButton *bezierLegButton = nullptr; // "Bézier Curve"
    QCheckBox *gradiatedCheck = nullptr;
};

// Binds the vertex editor panel's controls to the window's VertexEditor. The controls show the
// panel model again whenever the document changes; the user's own actions on the controls go to
// the editor's handlers. Column 1 of the grid always shows its in-place editor: one line edit per
// row, whose Enter applies the grid's values. Errors of a command are shown through the prompt's
// error box.
class VertexPanelBinding : public QObject
{
    Q_OBJECT

public:
    VertexPanelBinding(VertexEditor &editor, const VertexPanelWidgets &widgets, UserPrompt &prompt,
                       QWidget *errorParent);

    // The frame's Accept Changes and Undo Changes buttons.
    void applyVertexEdits();
    void revertVertexEdits();
    // Whether a cell's text differs from the selected vertex as stored: an edit not yet applied.
    bool hasPendingEdits() const { return m_pending; }

signals:
    // The pending state changed; the cells that differ are marked.
    void pendingEditsChanged(bool pending);

private:
    // Shows the panel model as it stands. Writing the controls here is not an action of the user
    // and runs none of the handlers.
    void showModel();
    // Compares every cell with the stored vertex, marks those that differ and tells of a change.
    void showPendingEdits();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void run(const std::function<void()> &command);

    VertexEditor &m_editor;
    VertexPanelWidgets m_widgets;
    UserPrompt &m_prompt;
    QWidget *m_errorParent;
    std::array<QLineEdit *, 9> m_cells {};
    bool m_pending = false;
};

} // namespace kinora
