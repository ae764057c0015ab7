#include "exchange/VueImport.h"

#include "common/Error.h"
#include "common/TextLineReader.h"
#include "exchange/VueReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kinora {

namespace {

std::string_view unquoted(std::string_view word)
{
    if (!word.empty() && word.front() == '"')
        word.remove_prefix(1);
    if (!word.empty() && word.back() == '"')
        word.remove_suffix(1);
    return word;
}

// The places a number word was written with: the digits after its point, less its exponent.
std::int8_t decimalsOf(std::string_view word)
{
    int places = 0;
    std::size_t i = word.find('.');
    if (i != std::string_view::npos) {
        ++i;
        while (i < word.size() && static_cast<unsigned>(word[i] - '0') <= 9) {
            ++places;
            ++i;
        }
    } else {
        i = 0;
        while (i < word.size() && word[i] != 'e' && word[i] != 'E')
            ++i;
    }
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        int exponent = 0;
        bool negative = false;
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            negative = word[i++] == '-';
        while (i < word.size() && static_cast<unsigned>(word[i] - '0') <= 9 && exponent < 1000)
            exponent = exponent * 10 + (word[i++] - '0');
        places += negative ? exponent : -exponent;
    }
    return static_cast<std::int8_t>(std::clamp(places, 0, 20));
}

bool sameWritten(const WrittenMatrix &a, const WrittenMatrix &b)
{
    for (std::size_t k = 0; k < 9; ++k)
        if (a.values[k] != b.values[k] || std::signbit(a.values[k]) != std::signbit(b.values[k])
            || a.decimals[k] != b.decimals[k])
            return false;
    return true;
}

// A word of the script `bytes` read as a number, and the places it was written with.
double number(std::string_view bytes, std::string_view word, std::int8_t &places)
{
    double value;
    int fractionDigits;
    if (readShortVueNumber(bytes.data(), word.data(), word.data() + word.size(), value,
                           fractionDigits)) {
        places = static_cast<std::int8_t>(fractionDigits);
        return value;
    }
    places = decimalsOf(word);
    return readVueNumber(bytes.data(), word.data(), word.data() + word.size());
}

double number(std::string_view bytes, std::string_view word)
{
    return readVueNumber(bytes.data(), word.data(), word.data() + word.size());
}

QString count(std::int64_t n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

bool sameVueObject(std::string_view a, std::string_view b)
{
    a = unquoted(a);
    b = unquoted(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                   == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<VueObject> vueScriptObjects(std::string_view bytes)
{
    std::vector<VueObject> objects;
    std::size_t last = 0; // the object of the frame before: scripts name it many times in a row
    scanVueFrames(bytes, [&](const VueFrameWords &frame) {
        const std::string_view name = frame.words[0];
        if (last < objects.size()
            && sameVueObject(name,
                             std::string_view(objects[last].name.constData(),
                                              std::size_t(objects[last].name.size())))) {
            ++objects[last].frames;
            return;
        }
        for (std::size_t k = 0; k < objects.size(); ++k) {
            if (sameVueObject(name,
                              std::string_view(objects[k].name.constData(),
                                               std::size_t(objects[k].name.size())))) {
                ++objects[k].frames;
                last = k;
                return;
            }
        }
        const std::string_view bare = unquoted(name);
        objects.push_back({QByteArray(bare.data(), qsizetype(bare.size())), 1});
        last = objects.size() - 1;
    });
    return objects;
}

VueImportReport readVueScript(PathDocument &document, std::string_view bytes,
                              const VueImportOptions &options)
{
    VueImportReport report;
    if (options.object.isNull() && !options.keepOrientation && !options.fold) {
        const int before = document.count();
        readVueText(document, bytes);
        report.frames = document.count() - before;
        return report;
    }
    const bool keep = options.keepOrientation || options.fold;
    const std::string_view object(options.object.constData(), std::size_t(options.object.size()));
    std::vector<ScriptFrame> frames;
    PathVertex vertex;
    vertex.scale = 1.0;
    vertex.steps = 1;
    FrameOrientation previous;
    bool pendingLegStart = false;
    WrittenMatrix lastMatrix;
    OrientationFit lastFit;
    std::string_view lastMatrixText; // the nine words of lastMatrix as the script has them
    bool haveLast = false;
    // A fold that fails on a bad line leaves the frames read until then, one vertex each.
    const auto keepFrames = [&] {
        for (const ScriptFrame &f : frames) {
            PathVertex v = vertex;
            v.x = f.x;
            v.y = f.y;
            v.z = f.z;
            v.pitch = f.orientation.pitch;
            v.yaw = f.orientation.yaw;
            v.roll = f.orientation.roll;
            v.scale = f.orientation.scale;
            document.append(v);
        }
    };
    if (!options.fold)
        document.reserve(static_cast<std::size_t>(document.count()) + bytes.size() / 128);
    try {
        scanVueFrames(bytes, [&](const VueFrameWords &line) {
            pendingLegStart = pendingLegStart || line.legStarts;
            if (!options.object.isNull() && !sameVueObject(line.words[0], object))
                return;
            ++report.frames;
            ScriptFrame f;
            f.legStarts = pendingLegStart;
            pendingLegStart = false;
            f.x = number(bytes, line.words[10]);
            f.z = number(bytes, line.words[11]);
            f.y = number(bytes, line.words[12]);
            if (keep) {
                // The frames of a leg that is not gradiated all write one matrix, most often
                // with the same words.
                const std::string_view matrixText(line.words[1].data(),
                                                  static_cast<std::size_t>(line.words[9].data()
                                                                           + line.words[9].size()
                                                                           - line.words[1].data()));
                if (haveLast && matrixText == lastMatrixText) {
                    f.matrix = lastMatrix;
                } else {
                    for (std::size_t k = 0; k < 9; ++k)
                        f.matrix.values[k] = number(bytes, line.words[1 + k], f.matrix.decimals[k]);
                    if (!haveLast || !sameWritten(f.matrix, lastMatrix))
                        lastFit = fitOrientation(f.matrix, previous);
                    lastMatrix = f.matrix;
                    lastMatrixText = matrixText;
                    haveLast = true;
                }
                const OrientationFit &fit = lastFit;
                f.orientation = fit.orientation;
                previous = fit.orientation;
                if (fit.degenerate)
                    ++report.degenerateFrames;
                if (!fit.reproduced && !fit.degenerate) {
                    ++report.approximatedFrames;
                    report.largestDeviation = std::max(report.largestDeviation, fit.deviation);
                }
            }
            if (options.fold) {
                f.xDecimals = decimalsOf(line.words[10]);
                f.zDecimals = decimalsOf(line.words[11]);
                f.yDecimals = decimalsOf(line.words[12]);
                frames.push_back(f);
                return;
            }
            vertex.x = f.x;
            vertex.y = f.y;
            vertex.z = f.z;
            if (keep) {
                vertex.pitch = f.orientation.pitch;
                vertex.yaw = f.orientation.yaw;
                vertex.roll = f.orientation.roll;
                vertex.scale = f.orientation.scale;
            }
            document.append(vertex);
        });
    } catch (const Error &) {
        keepFrames();
        throw;
    }
    if (!options.fold)
        return report;
    FoldedPath folded = foldFrames(frames);
    report.straightLegs = folded.straightLegs;
    report.gradiatedLegs = folded.gradiatedLegs;
    report.bezierLegs = folded.bezierLegs;
    report.jointsOnce = folded.jointsOnce;
    report.framesNotReproduced = folded.framesNotReproduced;
    document.reserve(static_cast<std::size_t>(document.count()) + folded.vertices.size());
    for (const PathVertex &v : folded.vertices)
        document.append(v);
    return report;
}

QString VueImportReport::summary(const VueImportOptions &options) const
{
    QStringList lines;
    if (approximatedFrames > 0)
        lines << count(approximatedFrames, "frame", "frames")
                + QStringLiteral(" of %1 did not hold a uniformly scaled rotation and took the "
                                 "nearest one (largest difference of a matrix element %2).")
                      .arg(frames)
                      .arg(largestDeviation, 0, 'g', 6);
    if (degenerateFrames > 0)
        lines << count(degenerateFrames, "frame", "frames")
                + QStringLiteral(" had Scale 0 and kept the angles of the frame before.");
    if (options.fold && frames > 0) {
        QString line = QStringLiteral("%1 frames folded into %2 (%3 plain straight, %4 "
                                      "gradiated straight, %5 Bézier)")
                           .arg(frames)
                           .arg(count(straightLegs + gradiatedLegs + bezierLegs, "leg", "legs"))
                           .arg(straightLegs)
                           .arg(gradiatedLegs)
                           .arg(bezierLegs);
        line += jointsOnce ? QStringLiteral("; export them with \"Write each joint once\".")
                           : QStringLiteral(".");
        lines << line;
        if (framesNotReproduced > 0)
            lines << count(framesNotReproduced, "frame is", "frames are")
                    + QStringLiteral(" not written again exactly as the script has them.");
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kinora

namespace kinora {

QStringList vueObjectChoices(const std::vector<VueObject> &objects)
{
    QStringList lines {QStringLiteral("All objects, as written")};
    for (const VueObject &o : objects)
        lines << QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(o.name),
                                               count(o.frames, "frame", "frames"));
    return lines;
}

} // namespace kinora
