// The keep-orientation import of a large generated script, pinned: the orientation of every
// frame, what exporting it writes again, and the frames reported as approximated or degenerate.
// Any faster way of fitting the frames must give these same results.

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

struct PinnedFrame
{
    std::string matrixWords[9];
    int decimals[9] {};
};

// A matrix written element by element with the places given.
PinnedFrame written(const std::array<double, 9> &m, const int (&decimals)[9])
{
    PinnedFrame f;
    for (std::size_t k = 0; k < 9; ++k) {
        f.decimals[k] = decimals[k];
        f.matrixWords[k] = formatFixed(m[k], decimals[k]);
    }
    return f;
}

// Frames of every kind a script holds: exported orientations of any angles and scales (negative
// ones too), locked gimbals, the same matrix over a run of frames, stretched and arbitrary
// matrices from other tools, all-zero matrices, elements written with different places on one
// line and number words in other shapes.
std::vector<PinnedFrame> pinnedFrames()
{
    std::mt19937_64 rng(20261224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&](double lo, double hi) {
        return lo + (hi - lo) * unit(rng);
    };
    constexpr int placeChoices[] = {0, 1, 2, 3, 4, 5, 5, 5, 6, 7, 9, 12};
    std::vector<PinnedFrame> frames;
    while (frames.size() < 24000) {
        const int kind = static_cast<int>(rng() % 20);
        const int places = placeChoices[rng() % std::size(placeChoices)];
        int decimals[9];
        for (int &d : decimals)
            d = places;
        if (kind == 19) // one line, several precisions
            for (int &d : decimals)
                d = placeChoices[rng() % std::size(placeChoices)];
        double pitch = pick(-400, 400);
        double yaw = pick(-400, 400);
        double roll = pick(-100, 100);
        double scale = kind % 5 == 0 ? pick(0.01, 20.0) : 1.0;
        if (kind == 1 || kind == 2)
            scale = -scale * pick(0.2, 3.0);
        if (kind == 3 || kind == 4) // locked gimbal, exactly and nearly
            roll = (rng() % 2 ? 90.0 : -90.0) + (kind == 4 ? pick(-1e-4, 1e-4) : 0.0);
        if (kind == 5) { // angles as typed
            pitch = std::round(pitch * 4) / 4;
            yaw = std::round(yaw);
            roll = std::round(roll / 15) * 15;
        }
        if (kind == 6) // no rotation but a scale
            pitch = yaw = roll = 0.0;
        std::array<double, 9> m = transformMatrix(pitch, yaw, roll, scale);
        if (kind == 7 || kind == 8) { // stretched along the axes
            const double stretch[3] = {pick(0.5, 1.5), pick(0.5, 1.5), pick(0.5, 1.5)};
            for (std::size_t k = 0; k < 9; ++k)
                m[k] *= stretch[k % 3];
        }
        if (kind == 9) // any matrix
            for (double &e : m)
                e = pick(-2, 2);
        if (kind == 10) // slightly off a rotation, as a rounding tool writes it
            for (double &e : m)
                e += pick(-3e-4, 3e-4);
        if (kind == 11)
            m.fill(0.0);
        PinnedFrame f = written(m, decimals);
        if (kind == 12) { // number words in other shapes, of the same values
            for (std::size_t k = 0; k < 9; ++k) {
                std::string &w = f.matrixWords[k];
                if (k % 3 == 0 && w.rfind("0.", 0) == 0)
                    w = w.substr(1); // ".707"
                else if (k % 3 == 1 && w[0] != '-')
                    w = std::string(1, '+') + w;
                else if (k % 3 == 2) {
                    w = formatFixed(m[k] * 100.0, decimals[k]) + "e-2";
                    f.decimals[k] += 2;
                }
            }
        }
        // Runs of one matrix: a leg that is not gradiated, locked or degenerate ones too.
        const bool run = kind == 13 || ((kind == 3 || kind == 4 || kind == 11) && rng() % 3 == 0);
        const int repeats = run ? 1 + static_cast<int>(rng() % 60) : 1;
        for (int r = 0; r < repeats; ++r)
            frames.push_back(f);
    }
    return frames;
}

std::string scriptOf(const std::vector<PinnedFrame> &frames)
{
    std::string script = "vue 1\r\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        script += "transform \"ship\"";
        for (const std::string &w : frames[i].matrixWords) {
            script += ' ';
            script += w;
        }
        script += ' ';
        script += std::to_string(i);
        script += ".5 -3 7\r\n";
    }
    return script;
}

std::uint64_t fnv(std::uint64_t h, const std::string &text)
{
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// What the pinned import gives: its report, and hashes and sums of the frames' orientations.
struct PinnedImport
{
    VueImportReport report;
    std::int64_t notWritten = 0;
    std::uint64_t textHash = 14695981039346656037ull;
    std::uint64_t bitsHash = 14695981039346656037ull;
    double sums[4] = {};
};

PinnedImport importPinned(const std::vector<PinnedFrame> &frames, const std::string &script,
                          int threads)
{
    VueImportOptions options;
    options.keepOrientation = true;
    options.threads = threads; // THREADS
    PathDocument document;
    PinnedImport pin;
    pin.report = readVueScript(document, script, options);
    EXPECT_EQ(pin.report.frames, static_cast<std::int64_t>(frames.size()));
    if (document.count() != static_cast<int>(frames.size())) {
        ADD_FAILURE() << document.count() << " frames read of " << frames.size();
        return pin;
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PathVertex &v = document.vertexList()[i];
        // Exporting the frame again writes its matrix as the script has it, but for the frames
        // reported as approximated; the texts of those are pinned through a hash of all texts.
        const auto m = transformMatrix(v.pitch, v.yaw, v.roll, v.scale);
        bool same = true;
        for (std::size_t k = 0; k < 9; ++k) {
            const std::string text = formatFixed(m[k], frames[i].decimals[k]);
            pin.textHash = fnv(pin.textHash, text + ' ');
            same = same
                && text
                    == formatFixed(strToFloatLenient(frames[i].matrixWords[k]),
                                   frames[i].decimals[k]);
        }
        // All-zero matrices keep the angles before them; they are counted apart.
        bool zero = true;
        for (const std::string &w : frames[i].matrixWords)
            zero = zero && strToFloatLenient(w) == 0.0;
        pin.notWritten += same || zero ? 0 : 1;
        // Weighted sums of the values: a frame whose orientation moves shows in them.
        const double weight = 1.0 + static_cast<double>(i % 13);
        pin.sums[0] += weight * v.pitch;
        pin.sums[1] += weight * v.yaw;
        pin.sums[2] += weight * v.roll;
        pin.sums[3] += weight * v.scale;
        for (const double x : {v.pitch, v.yaw, v.roll, v.scale})
            pin.bitsHash = (pin.bitsHash ^ std::bit_cast<std::uint64_t>(x)) * 1099511628211ull;
    }
    return pin;
}

} // namespace

TEST(KeepOrientationPinned, LargeScriptOfMixedFramesGivesThePinnedOrientations)
{
    const std::vector<PinnedFrame> frames = pinnedFrames();
    const std::string script = scriptOf(frames);
    const PinnedImport pin = importPinned(frames, script, 1);
    const VueImportReport &report = pin.report;
    std::printf("pinned: approximated %lld degenerate %lld deviation %.17g texts %llu sums %.17g "
                "%.17g %.17g %.17g bits %llu\n",
                static_cast<long long>(report.approximatedFrames),
                static_cast<long long>(report.degenerateFrames), report.largestDeviation,
                static_cast<unsigned long long>(pin.textHash), pin.sums[0], pin.sums[1],
                pin.sums[2], pin.sums[3], static_cast<unsigned long long>(pin.bitsHash));
    EXPECT_EQ(pin.notWritten, report.approximatedFrames);
    // 446 frames fewer than refinement and search alone leave: exported orientations (259 of
    // roll exactly +-90 whose zeros' signs need another quadrant of yaw, 164 written with
    // different places on one line, 21 others) and two matrices from other tools that an
    // orientation writes again as they stand (one stretched, written without places, one
    // slightly off). The frames that wrote their matrix again before keep their values, but for
    // those that take angles from a frame now found: 73 locked ones (the yaw) and 76 all-zero
    // ones (all three angles).
    EXPECT_EQ(report.approximatedFrames, 1130);
    EXPECT_EQ(report.degenerateFrames, 3555);
    EXPECT_NEAR(report.largestDeviation, 1.9846800519945988, 1e-12);
    EXPECT_EQ(pin.textHash, 987691797137313828ull);
    EXPECT_NEAR(pin.sums[0], -129339.94502369274, 1e-6);
    EXPECT_NEAR(pin.sums[1], 775020.3773962378, 1e-6);
    EXPECT_NEAR(pin.sums[2], 477424.18747005472, 1e-6);
    EXPECT_NEAR(pin.sums[3], 207281.10660859034, 1e-6);
    // Bit for bit: the sines are the portable ones, the same on every system.
    EXPECT_EQ(pin.bitsHash, 653841619590396644ull);
}

TEST(KeepOrientationPinned, ThreadsGiveTheFramesOfOnePass)
{
    // Pieces of the script start within runs of one matrix, locked and degenerate ones too.
    const std::vector<PinnedFrame> frames = pinnedFrames();
    const std::string script = scriptOf(frames);
    const PinnedImport one = importPinned(frames, script, 1);
    for (const int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        const PinnedImport many = importPinned(frames, script, threads);
        EXPECT_EQ(many.bitsHash, one.bitsHash);
        EXPECT_EQ(many.textHash, one.textHash);
        EXPECT_EQ(many.report.frames, one.report.frames);
        EXPECT_EQ(many.report.approximatedFrames, one.report.approximatedFrames);
        EXPECT_EQ(many.report.degenerateFrames, one.report.degenerateFrames);
        EXPECT_EQ(many.report.largestDeviation, one.report.largestDeviation);
    }
}

TEST(KeepOrientationPinned, ThreadsStopWhereOnePassStops)
{
    std::string script = scriptOf(pinnedFrames());
    // Every third frame line moves another object.
    for (std::size_t at = script.find("transform \"ship\""), n = 0; at != std::string::npos;
         at = script.find("transform \"ship\"", at + 1), ++n)
        if (n % 3 == 1)
            script.replace(at, 16, "transform \"cam\" ");
    const std::size_t middle = script.find("\r\n", script.size() / 2) + 2;
    const std::string shortLine = "transform \"ship\" 1 0 0 0 1 0 0 0 1 4 5\r\n";
    const std::string withBadLine = script.substr(0, middle) + shortLine + script.substr(middle);
    const std::string withMark = script.substr(0, middle) + "\x1a" + script.substr(middle);
    for (const std::string *text : {&withBadLine, &withMark}) {
        std::vector<PathVertex> results[2];
        std::string errors[2];
        std::size_t offsets[2] = {};
        std::int64_t frames[2] = {};
        for (const int threads : {1, 4}) {
            const std::size_t k = threads == 1 ? 0 : 1;
            VueImportOptions options;
            options.keepOrientation = true;
            options.object = "SHIP";
            options.threads = threads;
            PathDocument document;
            try {
                frames[k] = readVueScript(document, *text, options).frames;
            } catch (const TextLineError &e) {
                errors[k] = e.what();
                offsets[k] = e.offset();
            }
            results[k] = document.vertexList();
        }
        if (text == &withBadLine) {
            EXPECT_EQ(errors[0], "List index out of bounds");
            EXPECT_EQ(offsets[0], middle);
        } else {
            EXPECT_TRUE(errors[0].empty());
            EXPECT_EQ(frames[0], static_cast<std::int64_t>(results[0].size()));
        }
        // The frames of the ship before the line, two of every three.
        const std::string before = text->substr(0, middle);
        std::size_t ship = 0;
        for (std::size_t at = before.find("\"ship\""); at != std::string::npos;
             at = before.find("\"ship\"", at + 1))
            ++ship;
        EXPECT_EQ(results[0].size(), ship);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(offsets[1], offsets[0]);
        EXPECT_EQ(frames[1], frames[0]);
        EXPECT_TRUE(results[1] == results[0]);
    }
}
