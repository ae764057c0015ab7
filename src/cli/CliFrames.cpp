/*
 * Reads --rate and --joints-once into the types the frame code takes, and refuses a path whose
 * frames cannot be shown before a command goes through them. The overloads that take a
 * PathDocument wrap its vertex list in a VertexListSequence and pass it to those that take a
 * VertexSequence, so both kinds of input meet the same checks. Text for the rate help and for
 * numbers is made here too.
 */
#include "cli/CliFrames.h"

#include "common/Error.h"
#include "exchange/VueWriter.h"

#include <charconv>
#include <cmath>

namespace kinora::cli {

FrameRate frameRateOption(const Arguments &args)
{
    const auto text = args.value(QStringLiteral("--rate"));
    if (!text)
        return FrameRate();
    bool ok = false;
    const double rate = text->trimmed().toDouble(&ok); // "C" number format, whatever the locale
    if (!ok)
        throw UsageError("--rate takes a FRAME_RATE value (a number of frames per second), not '"
                         + text->toStdString() + "'");
    // A number that FrameRate refuses is still a mistake in the arguments, so its Error becomes a
    // UsageError that names the option.
    try {
        return FrameRate::fromScriptRate(rate);
    } catch (const Error &e) {
        throw UsageError(std::string("--rate: ") + e.what());
    }
}

std::string rateOptionHelp()
{
    // The help's figures go through the same conversion as frameRateOption(), so they follow any
    // change to it.
    const auto rate = [](double frameRate) {
        return QString::number(FrameRate::fromScriptRate(frameRate).framesPerSecond(), 'f', 2)
            .toStdString();
    };
    const QString ticksPerSecond = QString::number(GameTicksPerSecond);
    return "  --rate FRAME_RATE  the value of a script's \"FRAME_RATE:\" line; the game waits a\n"
           "      whole number of ticks of its "
        + ticksPerSecond.toStdString()
        + " Hz clock between frames, which gives the rate it plays:\n"
          "      30 gives "
        + rate(30) + " fps, 12 gives " + rate(12) + " fps; without --rate "
        + QString::number(FrameRate().framesPerSecond(), 'f', 2).toStdString() + " fps\n";
}

FrameOptions frameOptions(const Arguments &args)
{
    FrameOptions options;
    options.jointsOnce = args.has(QStringLiteral("--joints-once"));
    return options;
}

void checkFramesOf(const PathDocument &document)
{
    VertexListSequence vertices(document.vertexList());
    checkFramesOf(vertices);
}

void checkFramesOf(VertexSequence &vertices)
{
    if (vertices.count() != 0)
        checkVueExport(vertices, VueExportOptions());
}

void checkFramesToGoThrough(const PathDocument &document, const FrameOptions &options,
                            const Arguments &args)
{
    VertexListSequence vertices(document.vertexList());
    checkFramesToGoThrough(vertices, options, args);
}

void checkFramesToGoThrough(VertexSequence &vertices, const FrameOptions &options,
                            const Arguments &args)
{
    if (args.has(QStringLiteral("--force-size")) || vertices.count() == 0)
        return;
    // jointsOnce is carried over so that the estimate covers the same frames the options select;
    // the other export options keep their defaults.
    VueExportOptions script;
    script.jointsOnce = options.jointsOnce;
    const std::uint64_t size = estimateVueScriptSize(vertices, script);
    if (size <= VueScriptSizeLimit)
        return;
    const std::int64_t count = frameCountOf(vertices, options);
    throw Error(QStringLiteral("the path has %1 frames, as many as a VUE script of about %2 "
                               "(%3 bytes) holds, more than %4; use --force-size to go through "
                               "them all the same")
                    .arg(count)
                    .arg(byteSizeText(size))
                    .arg(size)
                    .arg(byteSizeText(VueScriptSizeLimit)));
}

void appendShortest(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // the buffer suffices and the error code needs no look. std::to_chars writes no terminating
    // null, hence the end from res.ptr.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

} // namespace kinora::cli
