// The keep-orientation import of a large generated script, pinned: the orientation of every
// frame, what exporting it writes again, and the frames reported as approximated or degenerate.
// Any faster way of fitting the frames must give these same results.

#include "common/NumberText.h"
#include "common/Strings.h"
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
    constexpr int Places[] = {0, 1, 2, 3, 4, 5, 5, 5, 6, 7, 9, 12};
    std::vector<PinnedFrame> frames;
    while (frames.size() < 24000) {
        const int kind = static_cast<int>(rng() % 20);
        const int places = Places[rng() % std::size(Places)];
        int decimals[9];
        for (int &d : decimals)
            d = places;
        if (kind == 19) // one line, several precisions
            for (int &d : decimals)
                d = Places[rng() % std::size(Places)];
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
        const int repeats = kind == 13 ? 1 + static_cast<int>(rng() % 40) : 1;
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

} // namespace

TEST(KeepOrientationPinned, LargeScriptOfMixedFramesGivesThePinnedOrientations)
{
    const std::vector<PinnedFrame> frames = pinnedFrames();
    const std::string script = scriptOf(frames);
    VueImportOptions options;
    options.keepOrientation = true;
    PathDocument document;
    const VueImportReport report = readVueScript(document, script, options);
    ASSERT_EQ(report.frames, static_cast<std::int64_t>(frames.size()));
    ASSERT_EQ(document.count(), static_cast<int>(frames.size()));

    // Exporting each frame again writes its matrix as the script has it, but for the frames
    // reported as approximated; the texts of those are pinned through a hash of all of them.
    std::int64_t notWritten = 0;
    std::uint64_t textHash = 14695981039346656037ull;
    double sums[4] = {};
    std::uint64_t bitsHash = 14695981039346656037ull;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const PathVertex &v = document.vertexList()[i];
        const auto m = transformMatrix(v.pitch, v.yaw, v.roll, v.scale);
        bool same = true;
        for (std::size_t k = 0; k < 9; ++k) {
            const std::string text = formatFixed(m[k], frames[i].decimals[k]);
            textHash = fnv(textHash, text + ' ');
            same = same
                && text
                    == formatFixed(strToFloatLenient(frames[i].matrixWords[k]),
                                   frames[i].decimals[k]);
        }
        // All-zero matrices keep the angles before them; they are counted apart.
        bool zero = true;
        for (const std::string &w : frames[i].matrixWords)
            zero = zero && strToFloatLenient(w) == 0.0;
        notWritten += same || zero ? 0 : 1;
        // Weighted sums of the values: a frame whose orientation moves shows in them.
        const double weight = 1.0 + static_cast<double>(i % 13);
        sums[0] += weight * v.pitch;
        sums[1] += weight * v.yaw;
        sums[2] += weight * v.roll;
        sums[3] += weight * v.scale;
        for (const double x : {v.pitch, v.yaw, v.roll, v.scale})
            bitsHash = (bitsHash ^ std::bit_cast<std::uint64_t>(x)) * 1099511628211ull;
    }
    std::printf("bits %llu\n", static_cast<unsigned long long>(bitsHash));
    std::printf("pinned: frames %lld approximated %lld degenerate %lld deviation %.17g hash "
                "%llu sums %.17g %.17g %.17g %.17g\n",
                static_cast<long long>(report.frames),
                static_cast<long long>(report.approximatedFrames),
                static_cast<long long>(report.degenerateFrames), report.largestDeviation,
                static_cast<unsigned long long>(textHash), sums[0], sums[1], sums[2], sums[3]);
    EXPECT_EQ(notWritten, report.approximatedFrames);
    EXPECT_EQ(report.approximatedFrames, 2624);
    EXPECT_EQ(report.degenerateFrames, 682);
    EXPECT_NEAR(report.largestDeviation, 2.0375042572073876, 1e-12);
    EXPECT_EQ(textHash, 16804443783323425808ull);
    EXPECT_NEAR(sums[0], -137905.67605961472, 1e-6);
    EXPECT_NEAR(sums[1], 194349.8738437946, 1e-6);
    EXPECT_NEAR(sums[2], -327499.87177007686, 1e-6);
    EXPECT_NEAR(sums[3], 283202.69345645426, 1e-6);
}
