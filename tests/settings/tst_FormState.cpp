/*
 * Checks how a window's placement, colours and font go into a registry hive and come back, and how
 * a placement is brought back onto the screens. PlainWindow plays the window: saveFormState reads
 * it through the getters, restoreFormState calls the setters, and setOrder records those calls so
 * that their order can be compared. The saving tests look straight into a MemoryHive, while the
 * TEST_P cases run on each hive that allHives() gives. The last test needs no hive and hands plain
 * rectangles to placedOnScreens.
 */
#include "HiveMakers.h"

#include "settings/FormState.h"
#include "settings/SettingsStore.h"

#include <map>

using namespace kinora;
using namespace kinora::test;

namespace {

// A window as a plain record that also notes the order in which its properties were set.
struct PlainWindow : FormStateWindow
{
    QString className = QLatin1String(DocumentWindowStateName);
    // Needs an entry for each property that is asked for, since formProperty reads with at(),
    // which throws std::out_of_range on a missing one. Colours with the top bit set exceed the
    // positive int32 range, hence the casts: 0x8000000F becomes -2147483633.
    std::map<FormProperty, std::int32_t> values = {
        {FormProperty::Top, 10},
        {FormProperty::Left, 20},
        {FormProperty::Height, 300},
        {FormProperty::Width, 400},
        {FormProperty::WindowState, 0},
        {FormProperty::Colour, std::int32_t(0x8000000F)},
        {FormProperty::FontSize, 8},
        {FormProperty::FontColour, std::int32_t(0x80000008)},
        {FormProperty::BrushColour, 0xC0C0C0},
        {FormProperty::FontStyle, 0b0101},
        {FormProperty::FontPitch, 0},
    };
    QString font = QStringLiteral("MS Sans Serif");
    QStringList setOrder;

    QString formClassName() const override { return className; }
    std::int32_t formProperty(FormProperty p) const override { return values.at(p); }
    void setFormProperty(FormProperty p, std::int32_t v) override
    {
        values[p] = v;
        // Noted on each call, even when the value stays the same, so setOrder tells which setters
        // ran and not which values differ.
        setOrder << formPropertyName(p);
    }
    QString fontName() const override { return font; }
    void setFontName(const QString &name) override
    {
        font = name;
        setOrder << QStringLiteral("Font Name");
    }

    // Leaves out className and setOrder: a restored window has a filled setOrder and its source an
    // empty one, yet their state can be equal.
    bool sameState(const PlainWindow &o) const { return values == o.values && font == o.font; }
};

const QString Kinora = QStringLiteral("Software\\Kinora");
const QString DocumentWindowStateKey
    = Kinora + QLatin1Char('\\') + QLatin1String(DocumentWindowStateName);

// Lists the value names under a current-user key in the order in which the tree holds them, which
// the tests compare with the order of writing. A key that does not exist gives an empty list, just
// like a key without values.
QStringList valueNames(const MemoryHive &hive, const QString &key)
{
    QStringList names;
    if (const auto *k = hive.tree().findKey(QStringLiteral("HKEY_CURRENT_USER\\") + key))
        for (const auto &[name, value] : k->values)
            names << name;
    return names;
}

TEST(FormState, NormalWindowStoresEverythingInOrder)
{
    MemoryHive hive;
    PlainWindow window;
    saveFormState(hive, window, Kinora);
    EXPECT_EQ(
        valueNames(hive, DocumentWindowStateKey),
        (QStringList {"Top", "Left", "Height", "Width", "Color", "Font Name", "Font Size",
                      "Font Color", "Brush Color", "Font Style", "Font Pitch", "WindowState"}));
    // Root 0 reads from the current user, where valueNames has just found the key. The fallback
    // differs from the stored colour, so a missing value cannot pass.
    EXPECT_EQ(readSetting(hive, 0, DocumentWindowStateKey, QStringLiteral("Color"),
                          SettingValue::integer(0)),
              SettingValue::integer(std::int32_t(0x8000000F)));
    EXPECT_EQ(readSetting(hive, 0, DocumentWindowStateKey, QStringLiteral("Font Name"),
                          SettingValue::string({})),
              SettingValue::string("MS Sans Serif"));
}

TEST(FormState, MinimisedOrMaximisedWindowStoresOnlyItsState)
{
    for (std::int32_t state : {WindowStateMinimized, WindowStateMaximized}) {
        SCOPED_TRACE(state);
        MemoryHive hive;
        PlainWindow before;
        // The normal window goes in first, so that there is an earlier placement which the second
        // save could overwrite. That save must change WindowState alone: if the width of 1920 got
        // through, the normal width of 400 would be lost.
        saveFormState(hive, before, Kinora);
        PlainWindow window;
        window.values[FormProperty::WindowState] = state;
        window.values[FormProperty::Width] = 1920;
        window.font = QStringLiteral("Arial");
        saveFormState(hive, window, Kinora);
        EXPECT_EQ(readSetting(hive, 0, DocumentWindowStateKey, QStringLiteral("WindowState"),
                              SettingValue::integer(-1)),
                  SettingValue::integer(state));
        EXPECT_EQ(readSetting(hive, 0, DocumentWindowStateKey, QStringLiteral("Width"),
                              SettingValue::integer(-1)),
                  SettingValue::integer(400));
        EXPECT_EQ(readSetting(hive, 0, DocumentWindowStateKey, QStringLiteral("Font Name"),
                              SettingValue::string({})),
                  SettingValue::string("MS Sans Serif"));

        // Without an earlier save there is nothing to keep, and the key ends up with WindowState
        // as its single value.
        MemoryHive fresh;
        saveFormState(fresh, window, Kinora);
        EXPECT_EQ(valueNames(fresh, DocumentWindowStateKey), QStringList {"WindowState"});
    }
}

// Adds nothing to HiveTest; it gives these tests a suite name of their own, to which the
// instantiation below binds the hives.
class FormStateHiveTest : public HiveTest
{
};

TEST_P(FormStateHiveTest, RestoreAppliesEachValueInOrder)
{
    PlainWindow saved;
    saved.className = QLatin1String(MainWindowStateName);
    // A negative position, so the sign has to survive the storage of each hive.
    saved.values[FormProperty::Top] = -5;
    saved.values[FormProperty::FontStyle] = 0b1111;
    saved.font = QStringLiteral("Courier New");
    saveFormState(*m_hive, saved, Kinora);

    PlainWindow window;
    window.className = QLatin1String(MainWindowStateName);
    // The path was saved without the leading backslash, so this works only if both spellings lead
    // to the same key.
    restoreFormState(*m_hive, window, QStringLiteral("\\Software\\Kinora"));
    EXPECT_TRUE(window.sameState(saved));
    // Not the order of saving: WindowState moves up from last place to directly after the four
    // bounds, ahead of the colours and the font.
    EXPECT_EQ(window.setOrder,
              (QStringList {"Top", "Left", "Height", "Width", "WindowState", "Color", "Font Name",
                            "Font Size", "Font Color", "Brush Color", "Font Style", "Font Pitch"}));
}

TEST_P(FormStateHiveTest, RestoreWithNothingStoredLeavesTheWindowAsDesigned)
{
    PlainWindow window;
    const PlainWindow designed;
    // Reading must not create the key, hence the check for its absence. Only the state is
    // compared, because setters may run for values that are not stored, as Left shows in the next
    // test.
    restoreFormState(*m_hive, window, Kinora);
    EXPECT_TRUE(window.sameState(designed));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, DocumentWindowStateKey));
}

TEST_P(FormStateHiveTest, WrongTypeEndsTheRestoreAfterWhatWasApplied)
{
    writeSetting(*m_hive, 0, DocumentWindowStateKey, QStringLiteral("Top"),
                 SettingValue::integer(77));
    writeSetting(*m_hive, 0, DocumentWindowStateKey, QStringLiteral("Height"),
                 SettingValue::string("tall"));
    // Stored correctly, but restored after Height, so it is not reached: the window keeps its 400
    // instead of taking 99.
    writeSetting(*m_hive, 0, DocumentWindowStateKey, QStringLiteral("Width"),
                 SettingValue::integer(99));
    PlainWindow window;
    EXPECT_EQ(errorOf([&] { restoreFormState(*m_hive, window, Kinora); }),
              where() + "Invalid data type for 'Height'");
    EXPECT_EQ(window.values[FormProperty::Top], 77);
    EXPECT_EQ(window.values[FormProperty::Width], 400);
    // Left has nothing stored, yet its setter runs. Height fails before its own setter is called,
    // and nothing is rolled back: Top stays at 77.
    EXPECT_EQ(window.setOrder, (QStringList {"Top", "Left"}));
}

// Runs each TEST_P above once for every hive from allHives(), with hiveName supplying the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Hives, FormStateHiveTest, testing::ValuesIn(allHives()), hiveName);

TEST(FormState, KeyPathIsCutTo80Characters)
{
    PlainWindow window;
    // The 9 characters of the prefix and 75 of k make 84, so the limit is passed before the
    // window's name begins. The cut key ends after the 71st k and holds nothing of that name.
    const QString key = QStringLiteral("Software\\") + QString(75, u'k');
    const QString full = key + QLatin1Char('\\') + QLatin1String(DocumentWindowStateName);
    const QString cut = full.left(80);
    ASSERT_EQ(cut.size(), 80);
    EXPECT_EQ(formStateKey(window, key), cut);
    EXPECT_EQ(formStateKey(window, Kinora), DocumentWindowStateKey);

    MemoryHive hive;
    saveFormState(hive, window, key);
    EXPECT_EQ(valueNames(hive, cut).size(), 12);
    PlainWindow other;
    // Differs from the saved 20, so getting 20 back shows that restoring cuts the path just as
    // saving does.
    other.values[FormProperty::Left] = 0;
    restoreFormState(hive, other, key);
    EXPECT_EQ(other.values[FormProperty::Left], 20);
}

} // namespace

// A stored placement that left its title bar on no screen (the scale or the screens changed)
// comes back onto the screen it overlaps most, else the nearest, shrunk to fit; one whose title
// bar can be reached stays where it is.
TEST(ScreenPlacement, AWindowOutOfReachComesBackOntoTheNearestScreen)
{
    // Two screens side by side: the right one spans x from 1920 to 3200 and ends at y 984 instead
    // of 1040.
    const QRect left(0, 0, 1920, 1040);
    const QRect right(1920, 0, 1280, 984);
    // A window is moved no further than needed: from below the bottom its top goes to 1040 - 600 =
    // 440 while x stays, and from beyond the right its left edge goes to 3200 - 800 = 2400. The
    // size changes only where it exceeds the screen, as 2400 x 1500 does. A top edge 20 above the
    // screen is left alone, one 40 above is not. With an empty screen list the rectangle comes
    // back unchanged.
    const struct
    {
        const char *what;
        QRect window;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"on a screen", {100, 100, 800, 600}, {left, right}, {100, 100, 800, 600}},
        {"across both, title bar seen", {1700, 50, 800, 600}, {left, right}, {1700, 50, 800, 600}},
        {"below the bottom", {300, 1500, 800, 600}, {left, right}, {300, 440, 800, 600}},
        {"beyond the right screen", {4000, 100, 800, 600}, {left, right}, {2400, 100, 800, 600}},
        {"larger than the screen", {-50, -3000, 2400, 1500}, {left}, {0, 0, 1920, 1040}},
        {"title bar above the top", {200, -40, 800, 600}, {left}, {200, 0, 800, 600}},
        {"a little of the title bar above the top",
         {200, -20, 800, 600},
         {left},
         {200, -20, 800, 600}},
        {"no screens known", {5000, 5000, 10, 10}, {}, {5000, 5000, 10, 10}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placedOnScreens(c.window, c.screens), c.placed) << c.what;
}
