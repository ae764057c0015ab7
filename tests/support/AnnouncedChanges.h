#pragma once

#include "document/DocumentModel.h"

#include <QObject>

#include <cstdint>
#include <utility>

namespace kinora {

// Counts the changes a DocumentModel announces: one for each edit, selection or change of the add
// mode, however many of its typed signals tell of it.
class AnnouncedChanges
{
public:
    explicit AnnouncedChanges(DocumentModel &model)
        : m_model(model)
        , m_last(model.revision(), model.addMode())
    {
        const auto heard = [this] {
            const std::pair<std::uint64_t, bool> seen(m_model.revision(), m_model.addMode());
            if (seen != m_last) {
                m_last = seen;
                ++m_count;
            }
        };
        QObject::connect(&model, &DocumentModel::verticesChanged, heard);
        QObject::connect(&model, &DocumentModel::selectionChanged, heard);
        QObject::connect(&model, &DocumentModel::addModeChanged, heard);
    }
    AnnouncedChanges(const AnnouncedChanges &) = delete;
    AnnouncedChanges &operator=(const AnnouncedChanges &) = delete;

    int count() const { return m_count; }

private:
    DocumentModel &m_model;
    std::pair<std::uint64_t, bool> m_last;
    int m_count = 0;
};

} // namespace kinora
