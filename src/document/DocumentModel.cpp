#include "document/DocumentModel.h"

namespace kinora {

DocumentModel::DocumentModel(QObject *parent)
    : QObject(parent)
{ }

DocumentModel::DocumentModel(PathDocument document, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
{ }

void DocumentModel::announce(int selectedBefore)
{
    if (m_document.selectedIndex != selectedBefore)
        emit selectionChanged(m_document.selectedIndex);
    emit changed();
}

void DocumentModel::edit(const std::function<void(PathDocument &)> &change)
{
    const int selectedBefore = m_document.selectedIndex;
    change(m_document);
    announce(selectedBefore);
}

void DocumentModel::edit(const QString &text, const std::function<void(PathDocument &)> &change)
{
    edit(change);
    if (!inGesture())
        m_stepText = text;
}

void DocumentModel::beginGesture(const QString &text)
{
    if (inGesture())
        endGesture();
    m_gestureStart = m_document;
    m_stepText = text;
}

void DocumentModel::endGesture()
{
    if (!inGesture())
        return;
    m_gestureStart.reset();
    emit changed();
}

void DocumentModel::cancelGesture()
{
    if (!inGesture())
        return;
    const int selectedBefore = m_document.selectedIndex;
    m_document = std::move(*m_gestureStart);
    m_gestureStart.reset();
    announce(selectedBefore);
}

void DocumentModel::select(int index)
{
    // Checked before the edit, so that a refused index changes and announces nothing.
    m_document.vertex(index);
    edit([index](PathDocument &document) { document.selectedIndex = index; });
}

} // namespace kinora
