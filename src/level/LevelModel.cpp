#include "level/LevelModel.h"

namespace kinora {

void LevelModel::load(const QString &path)
{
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
