#pragma once

#include "ShellPrompt.h"

#include "app/KinoraContext.h"
#include "app/TForm1.h"
#include "app/TMainForm.h"
#include "document/NativeFile.h"
#include "settings/ColorSettings.h"
#include "settings/MemoryHive.h"

#include <QFile>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace kinora {

// Registers a Qt Test class with the one test executable.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory> &TestClasses();
template <typename T>
struct RegisterTest
{
    RegisterTest()
    {
        TestClasses().push_back([] { return std::make_unique<T>(); });
    }
};

// A colour scheme whose background differs from the standard line, so no dialog opens.
inline ColorValues TestColours()
{
    ColorValues c;
    c.Background = 0x000000;
    c.Grid = 0x404040;
    c.SLine = 0x00FFFF;
    c.GLine = 0xFF8000;
    c.Text = 0xFFFFFF;
    c.Vertex = 0xFFFFFF;
    c.FVertex = 0x00FF00;
    c.LVertex = 0x0000FF;
    c.SVertex = 0xFF00FF;
    c.LEVLine = 0x808080;
    c.LEVALine = 0x800000;
    return c;
}

inline TVUEVertex TestVertex(double x, double z)
{
    TVUEVertex v;
    v.X = x;
    v.Z = z;
    v.Scale = 1.0;
    v.Steps = 10;
    v.BezierMagnitude = 100.0;
    return v;
}

// A native file of `count` vertices.
inline void WriteTestFile(const QString &path, int count = 3)
{
    PathDocument document;
    for (int i = 0; i < count; ++i)
        document.Append(TestVertex(10.0 * i, 5.0 * i));
    WriteNativeFile(document, path);
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A main frame on a memory hive with scripted prompts, shown offscreen.
struct ShellFixture
{
    MemoryHive Hive;
    ShellPrompt Prompt;
    KinoraContext Context{Hive, Prompt};
    std::unique_ptr<TMainForm> Frame;

    explicit ShellFixture(bool storeColours = true)
    {
        if (storeColours)
            SaveColors(Hive, TestColours());
    }
    ~ShellFixture() { Frame.reset(); }

    TMainForm &Start(const QStringList &arguments = {})
    {
        Frame = std::make_unique<TMainForm>(Context, arguments);
        Frame->show();
        if (!QTest::qWaitForWindowExposed(Frame.get()))
            qWarning("frame not exposed");
        return *Frame;
    }

    QList<TForm1 *> Documents() const { return Frame->DocumentWindows(); }

    // Lets closed sub-windows go, as the event loop does after each command.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

} // namespace kinora
