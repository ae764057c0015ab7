#pragma once

#include "common/SaveFile.h"
#include "document/SceneDocument.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace kinora {

// The scene file (.kns): JSON whose first members name the format and its version,
//   {"format": "kinora-scene", "version": 1, "level": "…", "export": {"decimals": 5,
//    "author": "…", "eMail": "…"}, "objects": [{"name": "…", "model": "…", "colour": 255,
//    "visible": true, "jointsOnce": false, "vertices": [{…}, …]}, …]}
// each vertex as in the path JSON (document/PathJson), every double at full precision.

std::string sceneFileText(const SceneDocument &scene);
// Reads the text of a scene file. A text that is not a scene of a version this program knows is
// refused with a message saying what it is ("… is a scene of version 2; this Kinora reads
// version 1 only"), as is anything malformed (with its place). Names of objects must be unique
// without regard to case, as the game tells objects apart.
SceneDocument readSceneText(std::string_view text);

// Writes through the checked save ("-" is standard output when dash says so); throws
// kinora::Error with the path and the reason.
void writeSceneFile(const SceneDocument &scene, const QString &path,
                    SaveFile::Dash dash = SaveFile::Dash::IsAFileName);
// Throws kinora::Error "PATH: reason" for a file that cannot be read or is no scene.
SceneDocument readSceneFile(const QString &path);

} // namespace kinora
