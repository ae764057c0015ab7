#pragma once

#include "ui/exchange/VueExportDialog.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace kinora {

class PathDocument;
class UserPrompt;

// What an export wrote: the script's path and its number of frames.
struct VueExportResult
{
    QString path;
    std::int64_t frames = 0;
};

// Writes the script of `document` that `request` asks for. A script beyond the size limit is
// written only when the user confirms it; an error is shown through `prompt` over `parent`, and
// an existing file stays as it was unless a complete script replaces it. None when nothing was
// written.
std::optional<VueExportResult> writeVueScript(UserPrompt &prompt, QWidget *parent,
                                              const PathDocument &document,
                                              const VueExportRequest &request);

} // namespace kinora
