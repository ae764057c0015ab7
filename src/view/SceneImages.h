#pragma once

#include "view/SceneRenderer.h"

#include <QImage>
#include <QString>

#include <optional>

namespace kinora {

// What a 3D picture shows besides the camera.
struct SceneContent
{
    const SceneGeometry *level = nullptr;
    bool wireframe = false; // the level's outlines instead of its surfaces
    const std::vector<PathVertex> *path = nullptr;
    std::int32_t selected = -1;
    // The object at the preview's frame: its model when there is one, else a marker with its
    // heading, in the Preview colour.
    std::optional<PathFrame> object;
    const ObjectModel *model = nullptr;
    const GamePalette *modelPalette = nullptr;
    // The frames before the preview's that its trail shows, oldest first.
    std::vector<PathFrame> trail;
    bool centreCross = false; // the object's-eye view marks where the heading points
};

// Draws the content into the picture: the level first, then the path and the object, each
// hidden where the level lies in front of it.
void drawScene(ScenePicture &picture, const SceneProjection &projection,
               const SceneContent &content, const ColourScheme &scheme);

// The content as a picture of width x height seen from the camera, cleared in the panel colour,
// with `caption` (when not empty) in the top-left corner. Needs a QGuiApplication for the font.
QImage renderSceneImage(const EyeCamera &camera, const SceneContent &content,
                        const ColourScheme &scheme, int width, int height,
                        const QString &caption = {});

} // namespace kinora
