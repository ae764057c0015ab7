#pragma once

#include "support/FakePrompt.h"

#include "app/DocumentWindow.h"
#include "app/EditorActions.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "settings/FormState.h"
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"
#include "support/VertexBuilder.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace kinora {

// Registers a Qt Test class with the one test executable.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory> &testClasses();
template<typename T> struct RegisterTest
{
    RegisterTest()
    {
        testClasses().push_back([] { return std::make_unique<T>(); });
    }
};

// A colour scheme whose background differs from the standard line, so no dialog opens.
inline ColourValues testColours()
{
    ColourValues c;
    c.background = 0x000000;
    c.grid = 0x404040;
    c.standardLine = 0x00FFFF;
    c.gradiatedLine = 0xFF8000;
    c.text = 0xFFFFFF;
    c.vertex = 0xFFFFFF;
    c.firstVertex = 0x00FF00;
    c.lastVertex = 0x0000FF;
    c.selectedVertex = 0xFF00FF;
    c.levelLine = 0x808080;
    c.adjoinedLevelLine = 0x800000;
    return c;
}

// The keys the frame and the document windows keep their placements in.
inline QString frameStateKey()
{
    return formStateKey(QLatin1String(MainWindowStateName), QString::fromLatin1(KinoraKey));
}

inline QString documentWindowStateKey()
{
    return formStateKey(QLatin1String(DocumentWindowStateName), QString::fromLatin1(KinoraKey));
}

// A native file of `count` vertices.
inline void writeTestFile(const QString &path, int count = 3)
{
    PathDocument document;
    for (int i = 0; i < count; ++i)
        document.append(test::vertexAt(10.0 * i, 0, 5.0 * i).steps(10).bezierMagnitude(100));
    writeNativeFile(document, path);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A main frame on a memory hive with scripted prompts, shown offscreen.
struct ShellFixture
{
    MemoryHive hive;
    FakePrompt prompt;
    KinoraContext context {hive, prompt};
    // Recovery copies of the test's own, never the user's.
    QTemporaryDir recoveryFolder;
    std::unique_ptr<MainWindow> frame;

    explicit ShellFixture(bool storeColours = true)
    {
        context.setRecoveryFolder(recoveryFolder.path());
        if (storeColours)
            saveColours(hive, testColours());
    }
    // With `colours` stored: the colours a test looks for on the surface.
    explicit ShellFixture(const ColourValues &colours)
    {
        context.setRecoveryFolder(recoveryFolder.path());
        saveColours(hive, colours);
    }
    ~ShellFixture() { frame.reset(); }

    MainWindow &start(const QStringList &arguments = {})
    {
        frame = std::make_unique<MainWindow>(context, arguments);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            qWarning("frame not exposed");
        return *frame;
    }

    // The frame as the window tests run it: with the shared dialogs made, 800 × 600, shown.
    MainWindow &startEditor(const QStringList &arguments = {})
    {
        frame = std::make_unique<MainWindow>(context, arguments);
        createSharedWindows(context);
        frame->resize(800, 600);
        frame->show();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            qWarning("frame not exposed");
        return *frame;
    }

    // A new document window, 600 × 420, the active one.
    DocumentWindow *newWindow()
    {
        frame->newDocument();
        DocumentWindow *form = frame->activeDocument();
        form->parentWidget()->resize(600, 420);
        QCoreApplication::processEvents();
        return form;
    }

    QList<DocumentWindow *> documents() const { return frame->documentWindows(); }

    // A control or action of the frame (or of a window in it) by its objectName; the test fails
    // at once when there is none.
    template<typename T> T *control(const char *name) const
    {
        T *found = frame->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s in the frame", name);
        return found;
    }

    // A click on a button of the frame (a toolbar button, say); an action triggered.
    void click(const char *name) const
    {
        QTest::mouseClick(control<QWidget>(name), Qt::LeftButton);
    }
    void trigger(const char *name) const { control<QAction>(name)->trigger(); }

    // Lets closed sub-windows go, as the event loop does after each command.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

} // namespace kinora
