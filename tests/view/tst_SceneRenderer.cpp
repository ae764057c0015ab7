#include "level/LevelScene.h"
#include "support/GameImageBytes.h"
#include "support/LevelText.h"
#include "view/ModelSilhouette.h"
#include "view/SceneCamera.h"
#include "view/SceneImages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kinora {
namespace {

using testlevel::SectorText;
using testlevel::square;

LevelScene sceneOf(const std::vector<SectorText> &sectors, const std::string &head = {})
{
    const std::string text = head + testlevel::levText(sectors);
    return readLevelScene(text);
}

EyeCamera cameraAt(double x, double y, double z, double pitch, double yaw, double roll)
{
    return EyeCamera::at(FramePosition {x, y, z}, FrameOrientation {pitch, yaw, roll, 1.0});
}

ScenePicture draw(const SceneGeometry &geometry, const EyeCamera &camera, int w = 160, int h = 120)
{
    ScenePicture picture(w, h, 0xff000000u);
    drawSceneSolid(picture, SceneProjection(camera, w, h), geometry);
    return picture;
}

int undrawn(const ScenePicture &p)
{
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            n += std::isinf(p.depth(x, y)) ? 1 : 0;
    return n;
}

bool samePixels(const ScenePicture &a, const ScenePicture &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// A room of 64 x 64 from floor 0 up to 24, a pillar-free closed loop of walls.
const SectorText Room {"room", 0.0, -24.0, 0, square(0, 0, 64, 64), {}};

TEST(SceneRenderer, AClosedRoomFillsTheEyeViewFromAnyPose)
{
    const LevelScene scene = sceneOf({Room});
    const SceneGeometry geometry(scene, nullptr);
    struct Pose
    {
        double x, y, z, pitch, yaw, roll;
    };
    for (const Pose &p : {Pose {32, 12, 32, 0, 0, 0}, Pose {5.37, 1.91, 60.02, -12.7, 37.3, 5.1},
                          Pose {63.9, 23.8, 0.2, 44.4, 200.9, -71.3},
                          Pose {17.123, 8.8, 41.7, 89.9, -123.4, 179.0}}) {
        const ScenePicture picture
            = draw(geometry, cameraAt(p.x, p.y, p.z, p.pitch, p.yaw, p.roll));
        EXPECT_EQ(undrawn(picture), 0) << p.x << " " << p.yaw << " " << p.pitch << " " << p.roll;
    }
}

TEST(SceneRenderer, ARoomBehindASolidWallDoesNotChangeThePicture)
{
    // Beyond the room's wall at z = 64 lies a second room, taller and not adjoined.
    const SectorText beyond {"beyond", -8.0, -40.0, 0, square(0, 64, 64, 128), {}};
    const SceneGeometry alone(sceneOf({Room}), nullptr);
    const SceneGeometry both(sceneOf({Room, beyond}), nullptr);
    for (const double yaw : {0.0, 23.7, -31.1}) {
        const EyeCamera camera = cameraAt(32.3, 11.1, 20.9, -3.3, yaw, 2.2);
        EXPECT_TRUE(samePixels(draw(alone, camera), draw(both, camera))) << yaw;
    }
}

TEST(SceneRenderer, AnOpenAdjoinShowsTheNextSector)
{
    // Two rooms side by side whose shared wall (z = 64) is adjoined; the far room's floor is 4
    // higher and its ceiling 8 lower, so the step and the lintel show too.
    SectorText near {"near", 0.0, -24.0, 0, square(0, 0, 64, 64), {}};
    near.walls = {{0, 1, -1}, {1, 2, 1}, {2, 3, -1}, {3, 0, -1}};
    SectorText far {"far", -4.0, -16.0, 0, square(0, 64, 64, 128), {}};
    far.walls = {{0, 1, -1}, {1, 2, -1}, {2, 3, -1}, {3, 0, 0}};
    const SceneGeometry geometry(sceneOf({near, far}), nullptr);
    const EyeCamera camera = cameraAt(32, 10, 8, 0, 0, 0); // looking along +Z at the adjoin
    const ScenePicture picture = draw(geometry, camera);
    EXPECT_EQ(undrawn(picture), 0);
    // At the centre the far room's end wall shows, 120 ahead, not the shared wall 56 ahead.
    EXPECT_NEAR(picture.depth(80, 60), 120.0, 1.0);
    // The step below and the lintel above stand in the shared wall's plane.
    EXPECT_NEAR(picture.depth(80, 80), 56.0, 0.5);
    EXPECT_NEAR(picture.depth(80, 35), 56.0, 0.5);
    // Closed, the shared wall hides the far room.
    near.walls[1][2] = -1;
    far.walls[3][2] = -1;
    const ScenePicture closed = draw(SceneGeometry(sceneOf({near, far}), nullptr), camera);
    EXPECT_NEAR(closed.depth(80, 60), 56.0, 1.0);
}

TEST(SceneRenderer, ATexturedLevelShowsItsPalettesColoursLitThroughTheColourMap)
{
    const std::string head = "PALETTE TEST.PAL\nTEXTURES 4\n TEXTURE: A.BM\n TEXTURE: B.BM\n"
                             " TEXTURE: C.BM\n TEXTURE: D.BM\n";
    const LevelScene scene = sceneOf({Room}, head);
    LevelArt art;
    art.palette = readGamePalette([] {
        static const QByteArray b = testimage::palette([](int i) {
            return std::array<int, 3> {i % 64, (i * 7) % 64, 63 - i % 64};
        });
        return std::string_view(b.constData(), std::size_t(b.size()));
    }());
    // Walls (texture 3) stripe colours 10 and 11 across; the floor (1) is colour 20.
    const auto texture = [](std::uint8_t a, std::uint8_t b) {
        GameTexture t;
        t.width = 2;
        t.height = 2;
        t.texels = {a, a, b, b};
        return std::optional<GameTexture>(t);
    };
    art.textures = {texture(1, 1), texture(20, 20), texture(30, 30), texture(10, 11)};
    const EyeCamera camera = cameraAt(32.4, 12.2, 9.7, 0.0, 3.1, 0.0);
    std::set<std::uint32_t> seen;
    {
        const ScenePicture picture = draw(SceneGeometry(scene, &art), camera);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                seen.insert(picture.pixel(x, y));
    }
    // Full light without a colour map: the palette's colours themselves.
    EXPECT_EQ(seen,
              (std::set<std::uint32_t> {art.palette->colours[10], art.palette->colours[11],
                                        art.palette->colours[20], art.palette->colours[30]}));
    // Through a colour map, each texel takes the index the map gives for the sector's light.
    ColourMap map;
    map.tables.assign(std::size_t(32) * 256, 0);
    for (int i = 0; i < 256; ++i)
        map.tables[std::size_t(31) * 256 + std::size_t(i)] = std::uint8_t(i + 100);
    art.colourMap = map;
    const ScenePicture lit = draw(SceneGeometry(scene, &art), camera);
    EXPECT_EQ(lit.pixel(80, 100), art.palette->colours[120]); // the floor
}

TEST(ModelSilhouette, FollowsTheFramesOrientation)
{
    // A dart 10 long along its nose (+Z), 2 wide.
    ObjectModel dart;
    dart.objects.push_back({"dart", {{-1, 0, -5}, {1, 0, -5}, {0, 0, 5}}, {}});
    dart.objects[0].faces.push_back({{0, 1, 2, 0}, 3, 0, ModelShading::Flat});
    ColourScheme scheme;
    scheme.colours.preview = 0x0000ff; // red
    ViewState view;
    view.resize(200, 200);
    view.setZoom(4.0);
    const auto extent = [&](double yaw) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        PathFrame frame;
        frame.orientation = {0.0, yaw, 0.0, 1.0};
        paintModelTopView(image, view, scheme, dart, frame);
        int left = 200, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::array<int, 4> {left, right, top, bottom};
    };
    const auto ahead = extent(0.0); // nose up the screen
    EXPECT_GT(ahead[3] - ahead[2], 3 * (ahead[1] - ahead[0]));
    const auto across = extent(90.0); // nose to the right
    EXPECT_GT(across[1] - across[0], 3 * (across[3] - across[2]));
    // Scale 2 doubles it.
    QImage big(200, 200, QImage::Format_RGB32);
    big.fill(Qt::white);
    PathFrame frame;
    frame.orientation = {0.0, 0.0, 0.0, 2.0};
    paintModelTopView(big, view, scheme, dart, frame);
    int rows = 0;
    for (int y = 0; y < 200; ++y)
        rows += big.pixel(100, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_NEAR(rows, 2 * (ahead[3] - ahead[2] + 1), 3);
}

TEST(SceneCamera, FitShowsTheWholeBoxAndTheGesturesKeepWhatTheyPromise)
{
    const EyePoint lo {-13.7, -2.2, 40.9}, hi {211.4, 37.5, 96.1};
    SceneCamera camera;
    camera.yaw = -63.3;
    camera.pitch = 31.7;
    camera.fitBox(lo, hi, 320, 200);
    const SceneProjection projection(camera.eye(), 320, 200);
    for (int k = 0; k < 8; ++k) {
        const EyePoint corner {k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        const auto p = projection.project(corner);
        ASSERT_TRUE(p) << k;
        EXPECT_GE(p->x, 0.0);
        EXPECT_LE(p->x, 320.0);
        EXPECT_GE(p->y, 0.0);
        EXPECT_LE(p->y, 200.0);
    }
    // Orbiting keeps the pivot at the centre and the distance.
    const EyePoint pivot {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    const double distance = camera.depthOf(pivot);
    SceneCamera turned = camera;
    turned.orbit(pivot, 47.9, -12.3);
    const auto centre = SceneProjection(turned.eye(), 320, 200).project(pivot);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 160.0, 1e-6);
    EXPECT_NEAR(centre->y, 100.0, 1e-6);
    EXPECT_NEAR(turned.depthOf(pivot), distance, 1e-6);
    turned.orbit(pivot, 0.0, 500.0);
    EXPECT_DOUBLE_EQ(turned.pitch, SceneCamera::MaxPitch);
    // Zooming at the pointer keeps what lies under it there.
    const auto under = projection.project(lo);
    SceneCamera zoomed = camera;
    zoomed.zoomAt(under->x, under->y, 320, 200, 1.7, under->depth);
    const auto after = SceneProjection(zoomed.eye(), 320, 200).project(lo);
    EXPECT_NEAR(after->x, under->x, 1e-6);
    EXPECT_NEAR(after->y, under->y, 1e-6);
    EXPECT_NEAR(after->depth, under->depth / 1.7, 1e-6);
    // Panning moves what lies at that distance with the pointer.
    SceneCamera panned = camera;
    panned.pan(12.5, -7.25, 320, 200, centre->depth);
    const auto moved = SceneProjection(panned.eye(), 320, 200).project(pivot);
    const auto before = projection.project(pivot);
    EXPECT_NEAR(moved->x - before->x, 12.5, 1e-6);
    EXPECT_NEAR(moved->y - before->y, -7.25, 1e-6);
}

TEST(SceneRenderer, FarAndOddCoordinatesDrawWithoutHarm)
{
    // A path that reaches far beyond the level and a vertex that is no number: the camera fits
    // what it can, and nothing drawn overflows.
    std::vector<PathVertex> path(3);
    path[0].x = 1e300;
    path[1].x = std::nan("");
    path[2].z = -1e300;
    const SceneGeometry geometry(sceneOf({Room}), nullptr);
    ColourScheme scheme;
    SceneContent content;
    content.level = &geometry;
    content.path = &path;
    // From that far the room is too small for a pixel; from inside it fills the picture, even
    // seen nearly straight down through a wide field of view.
    const std::pair<SceneCamera, int> cases[] = {
        {cameraAbovePath(path, geometry.boundsMin(), geometry.boundsMax(), 64, 48), 64 * 48},
        {SceneCamera {{1e15, -1e15, 3.0}, 10.0, 80.0, 60.0}, 64 * 48},
        {SceneCamera {{32, 12, 32}, -33.3, 88.9, 120.0}, 0},
    };
    for (const auto &[camera, expected] : cases) {
        ScenePicture picture(64, 48, 0xff000000u);
        drawScene(picture, SceneProjection(camera.eye(), 64, 48), content, scheme);
        EXPECT_EQ(undrawn(picture), expected) << camera.position.x;
    }
}

TEST(SceneCamera, TheChaseCameraKeepsTheObjectAtTheCentreFromBehind)
{
    for (const double yaw : {0.0, 37.7, -123.4, 271.9}) {
        PathFrame frame;
        frame.position = {12.5, 3.25, -40.75};
        frame.orientation = {7.0, yaw, 12.0, 1.0};
        const SceneCamera camera = chaseCamera(frame, 12.0, 4.0);
        const SceneProjection projection(camera.eye(), 320, 200);
        const auto p = projection.project({12.5, 3.25, -40.75});
        ASSERT_TRUE(p) << yaw;
        EXPECT_NEAR(p->x, 160.0, 1e-6) << yaw;
        EXPECT_NEAR(p->y, 100.0, 1e-6) << yaw;
        EXPECT_NEAR(p->depth, std::hypot(12.0, 4.0), 1e-6) << yaw;
        // A point ahead of the object along its heading lies farther ahead.
        const EyeCamera axes = EyeCamera::at(frame.position, frame.orientation);
        const auto q = projection.project({12.5 + axes.forward.x, 3.25, -40.75 + axes.forward.z});
        EXPECT_GT(q->depth, p->depth) << yaw;
    }
}

TEST(SceneCamera, AbovePathFitsThePathAndPicksTheNearerVertex)
{
    std::vector<PathVertex> path(3);
    path[0].x = 10.3;
    path[0].z = 4.1;
    path[1].x = 60.7;
    path[1].y = 9.9;
    path[1].z = 44.4;
    path[2].x = 110.2;
    path[2].z = 90.6;
    const SceneCamera camera = cameraAbovePath(path, {1, 1, 1}, {0, 0, 0}, 400, 300);
    EXPECT_GT(camera.pitch, 0.0); // looking down
    const SceneProjection projection(camera.eye(), 400, 300);
    for (const PathVertex &v : path) {
        const auto p = projection.project({v.x, v.y, v.z});
        ASSERT_TRUE(p);
        EXPECT_GT(p->x, 0.0);
        EXPECT_LT(p->x, 400.0);
        EXPECT_GT(p->y, 0.0);
        EXPECT_LT(p->y, 300.0);
        // Behind the path: farther vertices lie farther ahead.
    }
    EXPECT_LT(projection.project({path[0].x, path[0].y, path[0].z})->depth,
              projection.project({path[2].x, path[2].y, path[2].z})->depth);
    const auto p1 = projection.project({path[1].x, path[1].y, path[1].z});
    EXPECT_EQ(pickVertex3d(projection, path, p1->x + 2.6, p1->y - 3.1),
              std::optional<std::size_t>(1));
    EXPECT_EQ(pickVertex3d(projection, path, p1->x + 40, p1->y), std::nullopt);
    // Of two under the pointer, the nearer.
    path.push_back(path[1]);
    path.back().x += 0.01;
    const auto &cam = camera.eye();
    path[1].x -= cam.forward.x * 5;
    path[1].y -= cam.forward.y * 5;
    path[1].z -= cam.forward.z * 5;
    const auto q = projection.project({path[3].x, path[3].y, path[3].z});
    EXPECT_EQ(pickVertex3d(projection, path, q->x, q->y, 30.0), std::optional<std::size_t>(1));
}

} // namespace
} // namespace kinora

namespace kinora {
namespace {

TEST(SceneImages, DrawsTheObjectAndItsTrailInThePreviewColourBehindTheLevel)
{
    ColourScheme scheme;
    scheme.colours.preview = 0x00ff00;
    scheme.applyColours();
    SceneContent content;
    for (int i = 0; i < 4; ++i) {
        PathFrame f;
        f.position = {10.0 + i * 5.3, 12.0, 30.0};
        f.orientation = {0.0, 90.0, 0.0, 1.0};
        content.trail.push_back(f);
    }
    PathFrame now;
    now.position = {31.2, 12.0, 30.0};
    now.orientation = {0.0, 90.0, 0.0, 1.0};
    content.object = now;
    const EyeCamera camera
        = EyeCamera::at(FramePosition {20.0, 12.0, 5.0}, FrameOrientation {0.0, 0.0, 0.0, 1.0});
    const auto greenAt = [&](const SceneContent &c, const EyePoint &p) {
        ScenePicture picture(160, 120, 0xff000000u);
        const SceneProjection projection(camera, 160, 120);
        drawScene(picture, projection, c, scheme);
        const auto s = projection.project(p);
        return picture.pixel(int(s->x), int(s->y)) == 0xff00ff00u;
    };
    EXPECT_TRUE(greenAt(content, {10.0, 12.0, 30.0})); // the oldest trail dot
    EXPECT_TRUE(greenAt(content, {31.2, 12.0, 30.0})); // the object's marker
    // Inside a closed room whose wall at z = 20 stands between: hidden.
    const SceneGeometry wall(
        readLevelScene(testlevel::levText({{"r", 0.0, -24.0, 0, square(0, 0, 64, 20), {}}})),
        nullptr);
    content.level = &wall;
    EXPECT_FALSE(greenAt(content, {10.0, 12.0, 30.0}));
    EXPECT_FALSE(greenAt(content, {31.2, 12.0, 30.0}));
}

} // namespace
} // namespace kinora
