// The VUE export's frames: byte-for-byte stability of the script and agreement with the frame
// sampler, which the export and a preview share.
#include "document/FrameSampler.h"
#include "exchange/VueWriter.h"
#include "support/MixedPath.h"

#include <QCryptographicHash>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace kinora;
using kinora::test::mixedPath;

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

// The same bytes on every system: with 20 decimals every bit of the matrices shows, so a sine
// or cosine of the C library's (they differ between systems in the last bit) fails this.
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
        {mixed, 20, 3953554, "10cfddd1e21cbd6c30cc07a78fd84b8abe9fdb1b5a1910fd5a6fb64944e2c526"},
        {longer, 5, 26245692, "f90d271211468763d6ce38bdee409fa9ff1daed59fdd71bc35b1a8313386725c"},
        {longer, 20, 62182872, "2f6fcff692fd10fbcdc674896cefeeee0582499e3cdea547c19f78c3a6b822be"},
        {single, 5, 451, "6cc069dc843535cb2edcacaa0895740f7e21683a43aee8eed74c3b9f7cf90a0a"},
    };
    for (const auto &row : rows) {
        const std::string text = vueScriptText(row.doc, fixedOptions(row.decimals));
        EXPECT_EQ(text.size(), row.size) << row.decimals;
        EXPECT_EQ(sha256(text), row.sha256) << row.decimals;
    }
}

namespace {

// The script written frame by frame from the sampler's random access.
std::string scriptFromSampler(const PathDocument &doc, const VueExportOptions &o)
{
    const FrameSampler sampler(doc.vertexList(), {o.jointsOnce});
    VueWriter writer(o);
    writer.writeHeader(doc.count());
    const auto write = [&](std::int64_t i) {
        const PathFrame f = sampler.frame(i);
        writer.writeTransformLine(f.orientation.pitch, f.orientation.yaw, f.orientation.roll,
                                  f.orientation.scale, f.position.x, f.position.z, f.position.y);
    };
    if (doc.count() == 1) {
        writer.writeEmptyLine();
        write(0);
    }
    for (int leg = 1; leg <= sampler.legCount(); ++leg) {
        writer.writeEmptyLine();
        writer.writeLegComment(leg);
        const std::int64_t first = sampler.firstFrameOfLeg(leg);
        for (std::int64_t i = first; i < first + sampler.legFrameCount(leg); ++i)
            write(i);
    }
    return writer.text();
}

} // namespace

TEST(VueExportFrames, ExportWritesTheSamplersFrames)
{
    for (const auto &path : {mixedPath(300), longLegs(), mixedPath(1)})
        for (const bool once : {false, true}) {
            const PathDocument doc = documentOf(path);
            VueExportOptions o = fixedOptions(20);
            o.jointsOnce = once;
            const std::string exported = vueScriptText(doc, o);
            EXPECT_TRUE(exported == scriptFromSampler(doc, o)) << path.size() << " " << once;
        }
}

TEST(VueExportFrames, JointsOnceWritesEveryInteriorVertexOnce)
{
    // X 0 to 8 in 4 steps, to 12 in 2: the joint at 8 is written once, as leg 2's first frame,
    // with the orientation of vertex 2; the script's last frame is still the last vertex.
    std::vector<PathVertex> path(3);
    path[0].x = 0;
    path[0].steps = 4;
    path[0].scale = 1;
    path[1].x = 8;
    path[1].steps = 2;
    path[1].scale = 2;
    path[2].x = 12;
    path[2].scale = 3;
    const PathDocument doc = documentOf(path);
    VueExportOptions o = fixedOptions(1);
    o.jointsOnce = true;
    const std::string text = vueScriptText(doc, o);
    const std::string body = text.substr(text.find("/*  Leg #1"));
    EXPECT_EQ(body,
              "/*  Leg #1  */\r\n"
              "transform \"ship\" 1.0 0.0 -0.0 0.0 1.0 0.0 0.0 -0.0 1.0 0.0 0.0 0.0\r\n"
              "transform \"ship\" 1.0 0.0 -0.0 0.0 1.0 0.0 0.0 -0.0 1.0 2.0 0.0 0.0\r\n"
              "transform \"ship\" 1.0 0.0 -0.0 0.0 1.0 0.0 0.0 -0.0 1.0 4.0 0.0 0.0\r\n"
              "transform \"ship\" 1.0 0.0 -0.0 0.0 1.0 0.0 0.0 -0.0 1.0 6.0 0.0 0.0\r\n"
              "\r\n"
              "/*  Leg #2  */\r\n"
              "transform \"ship\" 2.0 0.0 -0.0 0.0 2.0 0.0 0.0 -0.0 2.0 8.0 0.0 0.0\r\n"
              "transform \"ship\" 2.0 0.0 -0.0 0.0 2.0 0.0 0.0 -0.0 2.0 10.0 0.0 0.0\r\n"
              "transform \"ship\" 2.0 0.0 -0.0 0.0 2.0 0.0 0.0 -0.0 2.0 12.0 0.0 0.0\r\n");
    // Off, the script is the one written before the option existed.
    o.jointsOnce = false;
    EXPECT_EQ(vueScriptText(doc, o), vueScriptText(doc, fixedOptions(1)));
    EXPECT_NE(vueScriptText(doc, o).find("6.0 0.0 0.0\r\ntransform \"ship\" 1.0 0.0 -0.0 0.0 1.0 "
                                         "0.0 0.0 -0.0 1.0 8.0 0.0 0.0\r\n"),
              std::string::npos);
}
