/*
 * Reads the options about frames, checks that a path can give frames and formats their numbers. A
 * bad rate is reported as a usage error, whether the text is no number or FrameRate refuses the
 * value.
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
        throw UsageError("--rate takes a number of frames per second, not '" + text->toStdString()
                         + "'");
    // Error is turned into UsageError because the value came from the command line, and the
    // option's name is put in front.
    try {
        return FrameRate::fromScriptRate(rate);
    } catch (const Error &e) {
        throw UsageError(std::string("--rate: ") + e.what());
    }
}

FrameOptions frameOptions(const Arguments &args)
{
    FrameOptions options;
    options.jointsOnce = args.has(QStringLiteral("--joints-once"));
    return options;
}

// Called for its exception alone; default export options are used, whatever the command was given.
void checkFramesOf(const PathDocument &document)
{
    if (!document.isEmpty())
        checkVueExport(document, VueExportOptions());
}

void appendShortest(std::string &out, double value)
{
    // NaN is handled before to_chars so that its sign never shows.
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

} // namespace kinora::cli
