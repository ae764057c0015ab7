#pragma once

// The file types the file dialogs of the frame and the document windows offer, written as
// UserPrompt expects them ("Description|*.ext|All Files|*.*").
namespace kinora::fileFilters {

// Open and Save As of native files.
inline constexpr const char *Native = "Kinora Data File|*.knr|All Files|*.*";
// Import VUE: a 3D Studio animation script.
inline constexpr const char *VueScript = "3DStudio VUE Animation Script|*.vue|All Files|*.*";
// Import Old Kinora File: the native layout of the beta versions.
inline constexpr const char *OldNative
    = "Kinora BETA 2.5 and Earlier Data File|*.knr|All Files|*.*";
// The level import of the document window, which opens on its third entry (index 2).
inline constexpr const char *Level = "Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                     "Dark Forces LEV File|*.lev|All Files|*.*";
inline constexpr int LevelFilterIndex = 2;
// The imports from a game archive.
inline constexpr const char *GobArchive = "Dark Forces GOB Archive|*.gob|All Files|*.*";
// The object's model: a 3DO file, or a game archive to choose one of its entries from.
inline constexpr const char *ObjectModel
    = "Dark Forces 3DO Model|*.3do|Dark Forces GOB Archive|*.gob|All Files|*.*";

} // namespace kinora::fileFilters
