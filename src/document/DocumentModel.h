#pragma once

#include "document/PathDocument.h"

#include <QObject>

#include <functional>
#include <optional>

namespace kinora {

// The path of one document window as the window's parts share it. It owns the PathDocument and
// every change of the window goes through it, so that whoever shows the document (the drawing
// surface, the vertex panel, the information dialog) can listen instead of being told by each
// command. The readers, writers and the command line keep working on plain PathDocuments.
//
// A change runs as one step through edit(); an undo history would record its steps there.
class DocumentModel : public QObject
{
    Q_OBJECT

public:
    explicit DocumentModel(QObject *parent = nullptr);
    // Starts from a document read or built elsewhere.
    explicit DocumentModel(PathDocument document, QObject *parent = nullptr);

    const PathDocument &document() const { return m_document; }

    // Runs `change` on the document, then emits selectionChanged() when the selected vertex moved
    // and changed() in every case. A change that throws must leave the document as it was (every
    // command checks before it writes); nothing is emitted then and the error goes on.
    void edit(const std::function<void(PathDocument &)> &change);
    // The same as one named step ("Move Vertex 3", "Rotate Path").
    void edit(const QString &text, const std::function<void(PathDocument &)> &change);

    // A gesture (a drag) is one step however many live edits it makes: beginGesture(), then
    // edit() as often as the pointer moves, then endGesture() to keep the result or
    // cancelGesture() to go back to the document as it was at beginGesture(). A gesture begun
    // while one runs ends the running one first.
    void beginGesture(const QString &text);
    void endGesture();
    void cancelGesture();
    bool inGesture() const { return m_gesture.has_value(); }

    // Selects vertex `index` of a non-empty path; another index throws "List index out of
    // bounds" and changes nothing.
    void select(int index);

    // The file the document belongs to and whether it differs from it. Neither changes what the
    // window shows, so neither is announced.
    void setFileName(const QString &fileName) { m_document.fileName = fileName; }
    void setModified(bool modified) { m_document.modified = modified; }

signals:
    // The document changed in any way that may show: vertices, selection, the add mode.
    void changed();
    // The selected vertex is now `index`; emitted before the changed() of the same edit.
    void selectionChanged(int index);

private:
    PathDocument m_document;
    std::optional<PathDocument> m_gesture; // the document as it was when the gesture began
    QString m_gestureText;
};

} // namespace kinora
