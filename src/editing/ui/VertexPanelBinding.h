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

// The controls of a document window's vertex editor panel (ControlPanel).
struct VertexPanelWidgets
{
    QLabel *panel3 = nullptr;
    QSlider *trackBar1 = nullptr;
    QTableWidget *vertString = nullptr; // 9 rows x 2 columns, labels in column 0
    QRadioButton *kindNormal = nullptr; // VUEKindBox item 0
    QRadioButton *kindBezier = nullptr; // VUEKindBox item 1
    QCheckBox *cbGrad = nullptr;
};

// Binds the vertex editor panel's controls to the window's VertexEditor. Refresh shows the panel
// model in the controls (every paint runs it); the user's own actions on the controls go to the
// editor's handlers and end with a repaint request. Column 1 of the grid always shows its
// in-place editor: one line edit per row, whose Enter runs Accept Changes. Errors of a command
// are shown through the prompt's error box.
class VertexPanelBinding : public QObject
{
    Q_OBJECT

public:
    VertexPanelBinding(VertexEditor &editor, const VertexPanelWidgets &widgets, UserPrompt &prompt,
                       QWidget *errorParent, std::function<void()> repaint);

    // RefreshVertexPanel of the editor, then the model into the controls. Writing the controls
    // here is not an action of the user and runs none of the handlers.
    void refresh();
    // Shows the panel model as it stands.
    void showModel();

    // Accept Changes and Undo Changes of the main frame's buttons.
    void acceptChanges();
    void undoChanges();

    // The in-place editor of row 0 ... 8.
    QLineEdit *cellEditor(int row) const;

private:
    void run(const std::function<bool()> &command);

    VertexEditor &m_editor;
    VertexPanelWidgets m_widgets;
    UserPrompt &m_prompt;
    QWidget *m_errorParent;
    std::function<void()> m_repaint;
    std::array<QLineEdit *, 9> m_cells {};
};

} // namespace kinora
