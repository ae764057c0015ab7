#include "exchange/VueWriter.h"
#include "view/EyeView.h"
#include "view/SideView.h"

#include "support/LevelText.h"
#include "support/RecordingCanvas.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinora;
using namespace kinora::testlevel;

namespace {

using kinora::test::vertexAt;

PathDocument documentOf(const std::vector<PathVertex> &vertices)
{
    PathDocument document;
    for (const PathVertex &v : vertices)
        document.append(v);
    return document;
}

std::vector<double> lengthsOf(const std::vector<PathVertex> &vertices)
{
    std::vector<double> out;
    for (std::size_t k = 1; k < vertices.size(); ++k)
        out.push_back(std::hypot(vertices[k].x - vertices[k - 1].x,
                                 vertices[k].y - vertices[k - 1].y,
                                 vertices[k].z - vertices[k - 1].z));
    return out;
}

// Two rooms through an adjoined wall at X 100: Y 0 ... 24, then Y 8 ... 32.
LevelBackdrop steppedLevel()
{
    return readLevel({{"A",
                       0.0,
                       -24.0,
                       0,
                       square(0, 0, 100, 100),
                       {{0, 1, -1}, {1, 2, -1}, {2, 3, 1}, {3, 0, -1}}},
                      {"B",
                       -8.0,
                       -32.0,
                       0,
                       square(100, 0, 200, 100),
                       {{0, 1, 0}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1}}}});
}

} // namespace

TEST(SideView, distancesAlongThePathAndTheSectorsUnderIt)
{
    const LevelBackdrop level = steppedLevel();
    const std::vector<PathVertex> path {vertexAt(50, 10, 50).steps(10),
                                        vertexAt(150, 10, 50).steps(4), vertexAt(150, 10, 90)};
    const SideViewLayout layout(path, lengthsOf(path), &level, std::nullopt, 101);
    EXPECT_DOUBLE_EQ(layout.total(), 140.0);
    EXPECT_DOUBLE_EQ(layout.vertexDistance(1), 100.0);
    EXPECT_DOUBLE_EQ(layout.frameDistance(1, 3), 30.0);
    EXPECT_DOUBLE_EQ(layout.frameDistance(2, 2), 120.0);

    const std::vector<SideStretch> &stretches = layout.stretches();
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0].sector, 0);
    EXPECT_DOUBLE_EQ(stretches[0].from, 0.0);
    EXPECT_EQ(stretches[0].floorY, 0.0);
    EXPECT_EQ(stretches[0].ceilingY, 24.0);
    EXPECT_EQ(stretches[1].sector, 1);
    // The sectors are looked up at the frames, 10 apart: frame 5 lies on the wall at X 100, in
    // both rooms, and counts for the first; the second begins halfway to frame 6.
    EXPECT_NEAR(stretches[1].from, 55.0, 1.5);
    EXPECT_DOUBLE_EQ(stretches[1].to, 140.0);
    EXPECT_EQ(stretches[1].floorY, 8.0);
    EXPECT_EQ(stretches[1].ceilingY, 32.0);
    EXPECT_EQ(layout.yRange(), std::make_pair(0.0, 32.0));

    // Stacked rooms: the one whose span holds the path's Y lies under it.
    const LevelBackdrop stacked
        = readLevel({{"LOW", 0.0, -24.0, 0, square(0, 0, 100, 100), {}},
                     {"HIGH", -40.0, -64.0, 1, square(0, 0, 100, 100), {}}});
    const std::vector<PathVertex> high {vertexAt(10, 50, 10).steps(4), vertexAt(90, 50, 10)};
    const SideViewLayout upper(high, lengthsOf(high), &stacked);
    ASSERT_EQ(upper.stretches().size(), 1u);
    EXPECT_EQ(upper.stretches()[0].sector, 1);
    const SideViewLayout lowerLayer(high, lengthsOf(high), &stacked, 0);
    ASSERT_EQ(lowerLayer.stretches().size(), 1u);
    EXPECT_EQ(lowerLayer.stretches()[0].sector, 0);

    // Out of the level and back in: no band where no sector lies under the path (the sectors
    // are looked up at the frames, 30 and 20 apart).
    const std::vector<PathVertex> outAndBack {
        vertexAt(50, 10, 50).steps(10), vertexAt(350, 10, 50).steps(10), vertexAt(150, 10, 50)};
    const SideViewLayout gaps(outAndBack, lengthsOf(outAndBack), &level, std::nullopt, 501);
    ASSERT_EQ(gaps.stretches().size(), 3u);
    EXPECT_EQ(gaps.stretches()[0].sector, 0);
    EXPECT_EQ(gaps.stretches()[1].sector, 1);
    EXPECT_NEAR(gaps.stretches()[1].to, 150.0, 15.0);
    EXPECT_EQ(gaps.stretches()[2].sector, 1);
    EXPECT_NEAR(gaps.stretches()[2].from, 450.0, 10.0);
    EXPECT_DOUBLE_EQ(gaps.stretches()[2].to, 500.0);
}

TEST(SideView, paintsBandsLegsAndVertices)
{
    const LevelBackdrop level = readLevel({{"ROOM", 0.0, -24.0, 0, square(0, 0, 100, 100), {}}});
    const std::vector<PathVertex> path {vertexAt(10, 4, 50).steps(2), vertexAt(90, 20, 50)};
    const PathDocument document = documentOf(path);
    const VertexSelection selected = VertexSelection::single(1);
    const SideViewLayout layout(document.vertexList(), lengthsOf(path), &level);
    SideViewScale scale;
    scale.width = 400;
    scale.height = 200;
    scale.yZoom = 4.0;
    scale.yCentre = 12.0; // Y 0 at row 148, Y 24 at row 52
    ColourScheme scheme;
    scheme.colours.levelLine = 0x000080;
    scheme.colours.adjoinedLevelLine = 0x008000;
    scheme.colours.standardLine = 0x0000FF;
    scheme.colours.selectedVertex = 0x00FFFF;
    RecordingCanvas canvas;
    drawSideView(canvas, scale, scheme, document, selected, layout);

    const auto rectangles = canvas.callsOf(RecordingCanvas::Kind::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0].brushColour, 0x000080u); // the floor, from Y 0 down
    EXPECT_EQ(rectangles[0].y1, 148);
    EXPECT_EQ(rectangles[0].x1, SideViewScale::Margin);
    EXPECT_EQ(rectangles[0].x2, 400 - SideViewScale::Margin + 1);
    EXPECT_EQ(rectangles[1].brushColour, 0x008000u); // the ceiling, from Y 24 up
    EXPECT_EQ(rectangles[1].y2, 53);

    const auto lines = canvas.callsOf(RecordingCanvas::Kind::Line);
    ASSERT_FALSE(lines.empty());
    // The leg first: from vertex 1 (Y 4, row 132) to vertex 2 (Y 20, row 68), then a tick per
    // frame at rows 132, 100 and 68.
    EXPECT_EQ(lines[0].x1, SideViewScale::Margin);
    EXPECT_EQ(lines[0].y1, 132);
    EXPECT_EQ(lines[0].x2, 400 - SideViewScale::Margin);
    EXPECT_EQ(lines[0].y2, 68);
    EXPECT_EQ(lines[0].colour, 0x0000FFu);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].x1, 200);
    EXPECT_EQ(lines[2].y1, 98);

    const auto texts = canvas.callsOf(RecordingCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, QStringLiteral("2"));
    EXPECT_EQ(texts[1].x1, 400 - SideViewScale::Margin);
    EXPECT_EQ(texts[1].y1, 68);
    // The selected vertex's disc is filled.
    bool selectedFilled = false;
    for (const auto &e : canvas.callsOf(RecordingCanvas::Kind::Ellipse))
        if (e.x1 == 400 - SideViewScale::Margin - 6 && e.brushStyle == BrushStyle::Solid
            && e.brushColour == 0x00FFFFu)
            selectedFilled = true;
    EXPECT_TRUE(selectedFilled);

    EXPECT_EQ(sideViewVertexAt(scale, document, layout, 400 - SideViewScale::Margin + 3, 70), 1);
    EXPECT_EQ(sideViewVertexAt(scale, document, layout, 200, 100), -1);
}

TEST(SideView, zoomKeepsThePointedRowAndFitShowsTheRange)
{
    SideViewScale scale;
    scale.height = 200;
    scale.fit(0.0, 24.0);
    EXPECT_DOUBLE_EQ(scale.yCentre, 12.0);
    EXPECT_NEAR(scale.screenY(24.0), SideViewScale::Margin, 1e-9);
    const double before = scale.yAt(40.0);
    scale.zoomAbout(2.0, 40.0);
    EXPECT_NEAR(scale.yAt(40.0), before, 1e-9);
    scale.fit(5.0, 5.0); // one height: a span of 32 around it
    EXPECT_DOUBLE_EQ(scale.yCentre, 5.0);
    EXPECT_NEAR(scale.screenY(21.0), SideViewScale::Margin, 1e-9);
}

TEST(EyeView, theCameraTurnsAsTheExportsMatrix)
{
    const auto near = [](const EyePoint &p, double x, double y, double z) {
        return std::fabs(p.x - x) < 1e-12 && std::fabs(p.y - y) < 1e-12
            && std::fabs(p.z - z) < 1e-12;
    };
    // Headings as the top view draws them: yaw 0 along +Z, yaw 90 along +X.
    EXPECT_TRUE(near(EyeCamera::at(vertexAt(0, 0, 0)).forward, 0, 0, 1));
    EXPECT_TRUE(near(EyeCamera::at(vertexAt(0, 0, 0)).right, 1, 0, 0));
    PathVertex turned = vertexAt(0, 0, 0);
    turned.yaw = 90;
    EXPECT_TRUE(near(EyeCamera::at(turned).forward, 1, 0, 0));
    EXPECT_TRUE(near(EyeCamera::at(turned).right, 0, 0, -1));

    // The axes are the matrix's columns with its first coordinate turned round.
    for (const auto &[pitch, yaw, roll] :
         {std::tuple {10.0, 20.0, 30.0}, {-45.0, 200.0, 5.0}, {80.0, -30.0, -60.0}}) {
        PathVertex v = vertexAt(1, 2, 3);
        v.pitch = pitch;
        v.yaw = yaw;
        v.roll = roll;
        const EyeCamera c = EyeCamera::at(v);
        const auto m = transformMatrix(pitch, yaw, roll, 1.0);
        EXPECT_TRUE(near(c.forward, -m[1], m[7], m[4]));
        EXPECT_TRUE(near(c.up, -m[2], m[8], m[5]));
        EXPECT_TRUE(near(c.right, m[0], -m[6], -m[3]));
        // right x up = ahead, in the order X, Y, Z.
        EXPECT_NEAR(c.right.y * c.up.z - c.right.z * c.up.y, c.forward.x, 1e-12);
    }
}

TEST(EyeView, solidWallsWholeAdjoinedOnlyAtSteps)
{
    const std::vector<EyeQuad> quads = eyeWallQuads(steppedLevel());
    int solid = 0;
    std::vector<std::pair<double, double>> steps;
    for (const EyeQuad &q : quads) {
        if (!q.adjoined) {
            ++solid;
            continue;
        }
        EXPECT_EQ(q.corners[0].x, 100.0);
        steps.emplace_back(q.corners[0].y, q.corners[2].y);
    }
    EXPECT_EQ(solid, 6);
    // From room A the floor steps up 0 ... 8; from room B the ceiling steps down 24 ... 32.
    EXPECT_EQ(steps, (std::vector<std::pair<double, double>> {{0.0, 8.0}, {24.0, 32.0}}));

    const std::vector<EyeQuad> room
        = eyeWallQuads(readLevel({{"ROOM", 0.0, -24.0, 0, square(0, 0, 100, 100), {}}}));
    ASSERT_EQ(room.size(), 4u);
    EXPECT_EQ(room[0].corners[0].y, 0.0);
    EXPECT_EQ(room[0].corners[2].y, 24.0);
}

TEST(EyeView, perspectiveWithTheNearPlane)
{
    const std::vector<EyeQuad> quads
        = eyeWallQuads(readLevel({{"ROOM", 0.0, -24.0, 0, square(0, 0, 100, 100), {}}}));
    // At Y 12, 10 into the room, looking along +Z: the far wall lies 90 ahead; the near wall
    // is behind and left out; the side walls are cut at the near plane.
    const EyeCamera camera = EyeCamera::at(vertexAt(50, 12, 10));
    const std::vector<EyeSegment> segments = projectEyeQuads(camera, quads, 800, 600);
    EXPECT_EQ(segments.size(), 10u);
    const double focal = 400.0 / std::tan(std::numbers::pi / 6.0);
    bool farCorner = false;
    for (const EyeSegment &s : segments) {
        for (const auto &[x, y] : {std::pair {s.x1, s.y1}, std::pair {s.x2, s.y2}}) {
            EXPECT_GE(x, -1.0 - 1e-9);
            EXPECT_LE(x, 801.0 + 1e-9);
            EXPECT_GE(y, -1.0 - 1e-9);
            EXPECT_LE(y, 601.0 + 1e-9);
            if (std::fabs(x - (400 + focal * 50 / 90)) < 1e-9
                && std::fabs(y - (300 - focal * 12 / 90)) < 1e-9)
                farCorner = true;
        }
    }
    EXPECT_TRUE(farCorner);

    // Looking away (yaw 180) from the far wall's side at the room's back: only the near wall.
    PathVertex back = vertexAt(50, 12, 10);
    back.yaw = 180;
    const std::vector<EyeSegment> behind = projectEyeQuads(EyeCamera::at(back), quads, 800, 600);
    for (const EyeSegment &s : behind)
        EXPECT_FALSE(s.x1 == 400 + focal * 50 / 90 && s.y1 == 300 - focal * 12 / 90);

    RecordingCanvas canvas;
    drawEyeView(canvas, camera, quads, ColourScheme {}, 800, 600, eyeViewCaption());
    const auto texts = canvas.callsOf(RecordingCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].text.contains(QStringLiteral("not the game's camera")));
    EXPECT_EQ(canvas.callsOf(RecordingCanvas::Kind::Line).size(), segments.size() + 2);
}
