#pragma once

#include "exchange/VueWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTimeZone>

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

} // namespace kinora::test
