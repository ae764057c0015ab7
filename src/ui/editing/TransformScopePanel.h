#pragma once

#include "editing/PathTransforms.h"

#include <QFrame>

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace kinora {

// What a window offers Mirror, Rotate and Scale: whether headings and curves turned with the
// path last time, and the vertices chosen together (none: the whole path is transformed).
struct TransformOffer
{
    bool turnWithPath = true;
    std::optional<std::vector<int>> selection;
};

// The part of the transform dialogs that says how far a transform reaches: "Turn headings and
// curves with the path", the centre it works about (the path's bounds, the selection's, the
// origin) and a line that names what is transformed. Laid out by a Qt layout of its own.
class TransformScopePanel : public QFrame
{
    Q_OBJECT

public:
    explicit TransformScopePanel(QWidget *parent = nullptr);

    // Starts a use: the offer's turn and vertices, `ownCentre` chosen (the transform's own
    // centre), or the selection's centre when there is a selection and `selectionFirst`. Without
    // a selection, the selection's centre is not offered. `withCentre` false (Translate) hides
    // the centre and the turn: only the line of what is transformed stays.
    void start(const TransformOffer &offer, TransformCentre ownCentre, bool selectionFirst,
               bool withCentre);
    bool turnsWithPath() const;
    TransformCentre centre() const;
    // The scope as chosen; the centre and orientation left out where they change nothing, so
    // that a plain transform of the whole path stays the compact step it has always been.
    TransformScope scope() const;

private:
    void showCentreText();

    std::optional<std::vector<int>> m_selection;
    TransformCentre m_ownCentre = TransformCentre::PathBounds;
    bool m_withCentre = true;

    QCheckBox *m_turnCheck = nullptr;
    QLabel *m_centreLabel = nullptr;
    QButtonGroup *m_centreGroup = nullptr;
    QRadioButton *m_pathCentreButton = nullptr;
    QRadioButton *m_selectionCentreButton = nullptr;
    QRadioButton *m_originButton = nullptr;
    QLabel *m_reachLabel = nullptr;
};

} // namespace kinora
