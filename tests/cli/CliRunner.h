#pragma once

#include "document/NativeFile.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"
#include "support/VertexBuilder.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace kinora::test {

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the real kinora-cli with the given arguments and waits for it.
inline CliResult runCli(const QStringList &arguments,
                        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KINORA_CLI_PATH), arguments);
    process.waitForFinished(120000);
    CliResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The VUE header's date line kinora-cli writes with LC_ALL=C and SOURCE_DATE_EPOCH=1700000000.
// Qt on Windows takes the formats from the user's settings and never from LC_ALL: there the line
// is what the code makes of that locale.
inline QByteArray fixedVueDateLine()
{
#ifdef _WIN32
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    return "  Generated on " + vueGeneratedOn(moment, QLocale::system()).toLocal8Bit() + "\r\n";
#else
    return "  Generated on 14 Nov 2023 at 22:13:20\r\n";
#endif
}

// A reproducible environment: the C locale and a fixed moment for the date line.
inline QProcessEnvironment fixedEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
    return env;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A vertex of scale 1 at (x, y, z) whose leg takes `steps` frames.
// A test with a folder of its own for the files it gives kinora-cli.
class CliTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // The file name as the program shows it.
    QString shown(const char *name) const { return QDir::toNativeSeparators(path(name)); }

    QString writePath(const char *name, const std::vector<PathVertex> &vertices)
    {
        PathDocument doc;
        for (const PathVertex &vertex : vertices)
            doc.append(vertex);
        writeNativeFile(doc, path(name));
        return path(name);
    }
};

} // namespace kinora::test
