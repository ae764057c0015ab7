#pragma once

#include "cli/CliCommand.h"
#include "document/PathDocument.h"

#include <optional>
#include <vector>

namespace kinora::cli {

// --selection-only LIST: the vertices a command works on, as positions from 0 and ranges
// ("0,3-7,12"), each within the path; ascending and each once in the result, whatever the order
// given. None when the option is absent.
inline const std::pair<const QString, int> SelectionOnlyOption {QStringLiteral("--selection-only"),
                                                                1};
std::optional<std::vector<int>> selectedVertices(const Arguments &args,
                                                 const PathDocument &document);

} // namespace kinora::cli
