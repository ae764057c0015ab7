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

void DocumentModel::edit(const QString &text, const std::function<void(PathDocument &)> &change)
{
    Q_UNUSED(text); // the name of the step an undo history would record
    edit(change);
}

void DocumentModel::beginGesture(const QString &text)
{
    if (m_gesture)
        endGesture();
    m_gesture = m_document;
    m_gestureText = text;
}

void DocumentModel::endGesture()
{
    if (!m_gesture)
        return;
    m_gesture.reset();
    m_gestureText.clear();
    emit changed();
}

void DocumentModel::cancelGesture()
{
    if (!m_gesture)
        return;
    PathDocument before = std::move(*m_gesture);
    m_gesture.reset();
    m_gestureText.clear();
    edit([&before](PathDocument &document) { document = std::move(before); });
}

void DocumentModel::select(int index)
{
    // Checked before the edit, so that a refused index changes and announces nothing.
    m_document.vertex(index);
    edit([index](PathDocument &document) { document.selectedIndex = index; });
}

} // namespace kinora
