// kinora-cli frames: every frame of a path as the game plays it, with its time.
#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace kinora::cli {

namespace {

// The output goes out in pieces of about this size, so a path of any length is printed in
// bounded memory.
constexpr std::size_t ChunkSize = 1 << 16;

// A finite value rounded to two decimals, as the summary shows a duration and a rate.
void appendTwoDecimals(std::string &out, double value)
{
    // The longest finite double has 309 digits before the point; with a sign, the point and two
    // decimals that makes 313 characters, so the conversion always fits and its error code need
    // not be tested.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    out.append(buf, res.ptr);
}

void appendInteger(std::string &out, std::int64_t value)
{
    out += std::to_string(value);
}

// Appends one line of ten tab-separated columns: index, leg, seconds, the three coordinates,
// pitch, yaw, roll and scale. Scripts reading the output depend on this order, which matches the
// JSON form.
void appendFrameText(std::string &out, const PathFrame &f, const FrameRate &rate)
{
    appendInteger(out, f.index);
    out += '\t';
    appendInteger(out, f.leg);
    for (const double value :
         {rate.seconds(f.index), f.position.x, f.position.y, f.position.z, f.orientation.pitch,
          f.orientation.yaw, f.orientation.roll, f.orientation.scale}) {
        out += '\t';
        appendShortest(out, value);
    }
    out += '\n';
}

// As dump writes numbers: non-finite values as the strings "nan", "inf" and "-inf".
void appendJsonNumber(std::string &out, double value)
{
    // JSON has no literal for infinity or NaN, so a bare one would make the whole output
    // unparsable; quoting keeps it valid.
    if (std::isfinite(value)) {
        appendShortest(out, value);
        return;
    }
    out += '"';
    appendShortest(out, value);
    out += '"';
}

void appendFrameJson(std::string &out, const PathFrame &f, const FrameRate &rate)
{
    // names and values are matched by position: an entry added to or moved in one array needs the
    // same change in the other, as the loop takes its bound from values alone.
    static const char *const names[] = {"Seconds", "X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale"};
    const double values[]
        = {rate.seconds(f.index), f.position.x,      f.position.y,       f.position.z,
           f.orientation.pitch,   f.orientation.yaw, f.orientation.roll, f.orientation.scale};
    out += "{\"Index\": ";
    appendInteger(out, f.index);
    out += ", \"Leg\": ";
    appendInteger(out, f.leg);
    for (std::size_t k = 0; k < std::size(values); ++k) {
        out += ", \"";
        out += names[k];
        out += "\": ";
        appendJsonNumber(out, values[k]);
    }
    out += '}';
}

// Checks the input, counts its frames, then walks them, gathering text in one buffer that is
// printed and emptied whenever it is full.
int frames(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    const FrameRate rate = frameRateOption(args);
    const FrameOptions options = frameOptions(args);
    const bool json = args.has(QStringLiteral("--json"));

    const InputFormat format = chooseInputFormat(path, args);
    InputVertices input(path, format, vueImportOptions(args, format));
    VertexSequence &vertices = input.vertices();
    // The checks and the count come before anything is printed, so an error thrown by them leaves
    // no half-written output behind.
    checkFramesOf(vertices);
    checkFramesToGoThrough(vertices, options, args);
    const std::int64_t count = frameCountOf(vertices, options);

    std::string out;
    // The size is tested only after a whole frame has been appended, so the spare 1024 bytes make
    // room for the frame that carries the text past ChunkSize.
    out.reserve(ChunkSize + 1024);
    if (json) {
        out += "{\"FrameCount\": ";
        appendInteger(out, count);
        out += ", \"Seconds\": ";
        // The duration covers all count frames, whereas each frame carries the time of its own
        // index. With 90 frames numbered from 0, the total is seconds(90) and the last frame shows
        // seconds(89).
        appendJsonNumber(out, rate.seconds(count));
        out += ", \"Rate\": ";
        appendJsonNumber(out, rate.framesPerSecond());
        out += ", \"frames\": [";
    } else {
        // The summary is read by people: two decimals; the frame lines keep every digit.
        appendInteger(out, count);
        out += " frames, ";
        appendTwoDecimals(out, rate.seconds(count));
        out += " seconds at ";
        appendTwoDecimals(out, rate.framesPerSecond());
        out += " fps\n";
    }
    visitFramesOf(vertices, options, [&](const PathFrame &f) {
        if (json) {
            // The comma goes before every frame but the one with index 0, so the list is well
            // formed only while the visit starts at that index.
            out += f.index == 0 ? "\n  " : ",\n  ";
            appendFrameJson(out, f, rate);
        } else {
            appendFrameText(out, f, rate);
        }
        if (out.size() >= ChunkSize) {
            print(out);
            out.clear();
        }
    });
    // The closing follows the count taken before the walk: with no frames the brackets meet as [],
    // otherwise the end stands on its own line.
    if (json)
        out += count == 0 ? "]}\n" : "\n]}\n";
    // Prints what is left below ChunkSize, which for a short path is the entire output.
    print(out);
    return 0;
}

const Registrar registrar({QStringLiteral("frames"),
                           QStringLiteral("frames FILE [--from knr|old|vue] [--object NAME] "
                                          "[--keep-orientation] [--fold] [--rate FRAME_RATE] "
                                          "[--joints-once] [--json] [--force-size]"),
                           {FromOption,
                            ObjectOption,
                            KeepOrientationOption,
                            FoldOption,
                            RateOption,
                            JointsOnceOption,
                            {QStringLiteral("--json"), 0},
                            ForceSizeOption},
                           false,
                           frames});

} // namespace

} // namespace kinora::cli
