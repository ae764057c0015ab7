#pragma once

#include "document/PathVertex.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kinora {

inline constexpr const char *SceneFormatName = "kinora-scene";
inline constexpr int SceneFormatVersion = 1;

// One object of a scene: the path it moves along under its VUE object name, the model it shows
// and the colour its path is drawn in.
struct SceneObject
{
    QString name; // the object name of its VUE frame lines
    QString model; // the model's file or GOB entry ("DEFAULT.3DO"); may be empty
    std::uint32_t colour = 0x0000FF; // 0x00BBGGRR
    bool visible = true;
    // Its frames are written with each joint once (see FrameOptions).
    bool jointsOnce = false;
    std::vector<PathVertex> vertices;

    friend bool operator==(const SceneObject &, const SceneObject &) = default;
};

// What the export of a scene writes besides the frames.
struct SceneExportSettings
{
    int decimals = 5; // 0 ... 20
    QString author;
    QString eMail;

    friend bool operator==(const SceneExportSettings &, const SceneExportSettings &) = default;
};

// Several paths played together, one per object name, with the level they move in. Plain data:
// the scene file reads and writes it, the VUE export writes every object's frames frame by frame.
struct SceneDocument
{
    std::vector<SceneObject> objects; // in the order the export writes them
    QString level; // the level file or GOB entry; may be empty
    SceneExportSettings exportSettings;

    friend bool operator==(const SceneDocument &, const SceneDocument &) = default;
};

} // namespace kinora
