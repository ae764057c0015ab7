#pragma once

#include "document/DocumentModel.h"
#include "document/FrameSampler.h"
#include "level/LevelModel.h"
#include "level/LevelScene.h"
#include "view/ColourScheme.h"
#include "view/EyeView.h"
#include "view/SceneRenderer.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace kinora {

// A tool window that shows the level solid from the animated object: at the preview's frame
// while one is set, else at the selected vertex. Its caption says that it shows the object's
// heading, not the game's camera.
class EyeViewWindow : public QWidget
{
    Q_OBJECT

public:
    EyeViewWindow(DocumentModel &model, const LevelModel &level, const ColourScheme &scheme,
                  QWidget *parent = nullptr);

    // The preview's current frame; none goes back to the selected vertex.
    void setFrame(std::optional<PathFrame> frame);
    // The level was read anew: its surfaces, textured when the level's images are found.
    void levelChanged();

    // Where the object stands now and the text painted at the top, for what is shown.
    std::optional<EyeCamera> camera() const;
    QString caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DocumentModel &m_model;
    const LevelModel &m_level;
    const ColourScheme &m_scheme;
    std::optional<PathFrame> m_frame;
    LevelArt m_art; // before the geometry, which refers to it
    SceneGeometry m_geometry;
};

} // namespace kinora
