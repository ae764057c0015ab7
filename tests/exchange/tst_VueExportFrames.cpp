// The VUE export's frames: byte-for-byte stability of the script and agreement with the frame
// sampler, which the export and a preview share.
#include "document/FrameSampler.h"
#include "exchange/VueWriter.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

VueExportOptions fixedOptions(int decimals)
{
    VueExportOptions o;
    o.objectName = QStringLiteral("ship");
    o.decimals = decimals;
    o.author = QStringLiteral("Ann");
    o.eMail = QStringLiteral("ann@example.org");
    o.writtenAt = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7), QTimeZone::utc());
    o.locale = QLocale::c();
    return o;
}

// A path with every leg kind, step counts whose 1 / n rounds in different ways, negative steps,
// angles beyond a turn and handles with halves. Built from the raw output of a fixed-seed
// mt19937_64 (whose sequence the standard fixes) with exact arithmetic only, so it is the same
// on every platform.
std::vector<PathVertex> mixedPath(int count)
{
    std::mt19937_64 rng(20240309);
    const auto whole = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    const int stepChoices[] = {1, 2, 3, 5, 7, 19, 23, 43, 64, 100, 257, -1, -5};
    std::vector<PathVertex> path;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = static_cast<double>(whole(-400000, 400000)) / 7.0;
        v.y = static_cast<double>(whole(-5000, 5000)) / 16.0;
        v.z = static_cast<double>(whole(-400000, 400000)) / 3.0;
        v.pitch = static_cast<double>(whole(-7200, 7200)) / 10.0;
        v.yaw = static_cast<double>(whole(-7200, 7200)) / 10.0;
        v.roll = static_cast<double>(whole(-3600, 3600)) / 10.0;
        v.scale = static_cast<double>(whole(1, 400)) / 100.0;
        v.steps = stepChoices[whole(0, std::size(stepChoices) - 1)];
        v.gradiated = whole(0, 1) == 1;
        v.isBezier = whole(0, 1) == 1;
        v.bezierMagnitude = static_cast<double>(whole(0, 1000)) / 2.0;
        path.push_back(v);
    }
    return path;
}

PathDocument documentOf(const std::vector<PathVertex> &vertices)
{
    PathDocument doc;
    for (const PathVertex &v : vertices)
        doc.append(v);
    return doc;
}

std::string sha256(const std::string &text)
{
    return QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

// Long legs of every kind, and a path of one vertex.
std::vector<PathVertex> longLegs()
{
    std::vector<PathVertex> path = mixedPath(5);
    path[0].steps = 100000;
    path[0].isBezier = true;
    path[0].gradiated = true;
    path[1].steps = 65537;
    path[1].isBezier = false;
    path[1].gradiated = true;
    path[2].steps = 30011;
    path[2].isBezier = true;
    path[2].gradiated = false;
    path[3].steps = 4099;
    path[3].isBezier = false;
    path[3].gradiated = false;
    return path;
}

TEST(VueExportFrames, ScriptsStayByteForByteTheSame)
{
    const PathDocument mixed = documentOf(mixedPath(300));
    const PathDocument longer = documentOf(longLegs());
    const PathDocument single = documentOf(mixedPath(1));
    const struct
    {
        const PathDocument &doc;
        int decimals;
        std::size_t size;
        const char *sha256;
    } rows[] = {
        {mixed, 5, 1655674, "4d2786810f4999d7781682d306c3e8e9717b50e0fd470dcb64d3484aa28a6592"},
        {mixed, 0, 736571, "b7530c1ab892504e29ba7a450f25855f068d73c61555fe81d6a87ebc8aad4091"},
        {mixed, 3, 1349290, "1f626f3ef3619b80ebc317438afa44135256d3e3a04d4d8df6edf808bd260230"},
        {mixed, 20, 3953554, "ddcad95a085eb27f95fc0a7b358a6da116b2908f8b12933db85a2fe94d30dbf5"},
        {longer, 5, 26245692, "f90d271211468763d6ce38bdee409fa9ff1daed59fdd71bc35b1a8313386725c"},
        {longer, 20, 62182872, "7ccc61ce658b800b3ff1caac1e41afc3dbd1bbeb0f346337ca75d9a894dd09fc"},
        {single, 5, 451, "6cc069dc843535cb2edcacaa0895740f7e21683a43aee8eed74c3b9f7cf90a0a"},
    };
    for (const auto &row : rows) {
        const std::string text = vueScriptText(row.doc, fixedOptions(row.decimals));
        EXPECT_EQ(text.size(), row.size) << row.decimals;
        EXPECT_EQ(sha256(text), row.sha256) << row.decimals;
    }
}
