#pragma once

#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QTableWidget;

namespace kinora {

class UserPrompt;
class VertexEditor;
class VertexPanelBinding;

// The vertex editor panel on the left of a document window: the counter, the slider over the
// vertices, the grid of the current vertex's values, the leg's kind and "Gradiated". It shows
// the window's VertexEditor and hands the user's actions on its controls to it (through its
// VertexPanelBinding); errors go to the prompt's error box over `errorParent`.
class VertexPanelWidget : public QFrame
{
    Q_OBJECT

public:
    VertexPanelWidget(VertexEditor &editor, UserPrompt &prompt, QWidget *errorParent,
                      QWidget *parent);

    // Writes the labels of the grid's rows (X, Y, ..., Bez. Mag.).
    void labelRows();

    // The frame's Accept Changes and Undo Changes buttons.
    void applyVertexEdits();
    void revertVertexEdits();
    // A value typed into the grid and not yet applied.
    bool hasPendingEdits() const;
    // The cell of the grid being typed in, when it has typing of its own to undo or redo.
    QLineEdit *typingCell(bool forUndo) const;

signals:
    // The pending state changed; the cells that differ are marked.
    void pendingEditsChanged(bool pending);
    // The text of a cell of the grid changed, typed or shown.
    void cellTextChanged();

private:
    QFrame *m_vertexPanelRule = nullptr;
    QLabel *m_vertexCounter = nullptr;
    QSlider *m_vertexSlider = nullptr;
    QTableWidget *m_vertexGrid = nullptr;
    QGroupBox *m_legKindGroup = nullptr;
    QRadioButton *m_straightLegButton = nullptr;
    QRadioButton *m_bezierLegButton = nullptr;
    QCheckBox *m_gradiatedCheck = nullptr;
    VertexPanelBinding *m_binding = nullptr;
};

} // namespace kinora
