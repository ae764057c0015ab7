#include "level/LevelModel.h"

namespace kinora {

void LevelModel::load(const QString &path)
{
    // The layers shown beside the current one are those of the level read before.
    m_backdrop.shownLayers.clear();
    try {
        readLevFile(m_backdrop, path);
    } catch (...) {
        emit levelChanged();
        throw;
    }
    m_path = path;
    m_backdrop.showLev = true;
    emit levelChanged();
}

} // namespace kinora
