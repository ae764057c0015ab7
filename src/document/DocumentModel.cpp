#include "document/DocumentModel.h"

namespace kinora {

DocumentModel::DocumentModel(QObject *parent)
    : QObject(parent)
{ }

DocumentModel::DocumentModel(PathDocument document, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
{ }

void DocumentModel::edit(const std::function<void(PathDocument &)> &change)
{
    const int selectedBefore = m_document.selectedIndex;
    change(m_document);
    if (m_document.selectedIndex != selectedBefore)
        emit selectionChanged(m_document.selectedIndex);
    emit changed();
}

void DocumentModel::select(int index)
{
    // Checked before the edit, so that a refused index changes and announces nothing.
    m_document.vertex(index);
    edit([index](PathDocument &document) { document.selectedIndex = index; });
}

} // namespace kinora
