#pragma once

#include "common/SaveFile.h"

#include "document/SceneDocument.h"
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <QDateTime>
#include <QString>

#include <string>
#include <string_view>

namespace kinora {

// The VUE script of a scene: one header, then every object's frames frame by frame (frame k of
// each object in the scene's order, then frame k + 1); an object whose frames have ended is
// left out of the later rounds. Each frame line is the one the export of that object alone
// writes. The scene's export settings give the decimals, author and e-mail; each object
// says how its joints are written.

// The export options of one object of the scene, as the scene's export writes its frames.
VueExportOptions sceneObjectExportOptions(const SceneDocument &scene, const SceneObject &object,
                                          const QDateTime &writtenAt);

// Everything the export refuses, before anything is written: a scene without objects, two
// objects of the same name (the game tells objects apart without regard to case) and whatever
// the export of one object refuses (the message then names the object).
void checkSceneVueExport(const SceneDocument &scene);
// The whole script as text; checks first. writtenAt: the moment of the header's date line
// (invalid: now).
std::string sceneVueText(const SceneDocument &scene, const QDateTime &writtenAt);
// Checks, then writes through the checked save ("-" is standard output when dash says so).
void writeSceneVueFile(const SceneDocument &scene, const QString &path, const QDateTime &writtenAt,
                       SaveFile::Dash dash = SaveFile::Dash::IsAFileName);

// A script's objects as a scene, each read as the import reads that object alone (the options'
// object is ignored), in the order they first appear, each with a colour of its own. The
// reports of the objects' imports are added up in *report when given. A script without frames
// gives a scene without objects.
SceneDocument readVueScene(std::string_view bytes, const VueImportOptions &options,
                           VueImportReport *report = nullptr);

} // namespace kinora
