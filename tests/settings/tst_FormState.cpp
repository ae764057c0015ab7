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
    QString className = QStringLiteral("TForm1");
    std::map<FormProperty, std::int32_t> values = {
        {FormProperty::Top, 10},
        {FormProperty::Left, 20},
        {FormProperty::Height, 300},
        {FormProperty::Width, 400},
        {FormProperty::WindowState, 0},
        {FormProperty::Color, std::int32_t(0x8000000F)},
        {FormProperty::FontSize, 8},
        {FormProperty::FontColor, std::int32_t(0x80000008)},
        {FormProperty::BrushColor, 0xC0C0C0},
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
        setOrder << FormPropertyName(p);
    }
    QString fontName() const override { return font; }
    void setFontName(const QString &name) override
    {
        font = name;
        setOrder << QStringLiteral("Font Name");
    }

    bool sameState(const PlainWindow &o) const { return values == o.values && font == o.font; }
};

const QString Kinora = QStringLiteral("Software\\Kinora");
const QString Form1Key = QStringLiteral("Software\\Kinora\\TForm1");

QStringList ValueNames(const MemoryHive &hive, const QString &key)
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
    SaveFormState(hive, window, Kinora);
    EXPECT_EQ(
        ValueNames(hive, Form1Key),
        (QStringList {"Top", "Left", "Height", "Width", "Color", "Font Name", "Font Size",
                      "Font Color", "Brush Color", "Font Style", "Font Pitch", "WindowState"}));
    EXPECT_EQ(ReadSetting(hive, 0, Form1Key, QStringLiteral("Color"), SettingValue::Integer(0)),
              SettingValue::Integer(std::int32_t(0x8000000F)));
    EXPECT_EQ(ReadSetting(hive, 0, Form1Key, QStringLiteral("Font Name"), SettingValue::String({})),
              SettingValue::String("MS Sans Serif"));
}

TEST(FormState, MinimisedOrMaximisedWindowStoresOnlyItsState)
{
    for (std::int32_t state : {WindowStateMinimized, WindowStateMaximized}) {
        SCOPED_TRACE(state);
        MemoryHive hive;
        PlainWindow before;
        SaveFormState(hive, before, Kinora);
        PlainWindow window;
        window.values[FormProperty::WindowState] = state;
        window.values[FormProperty::Width] = 1920;
        window.font = QStringLiteral("Arial");
        SaveFormState(hive, window, Kinora);
        EXPECT_EQ(ReadSetting(hive, 0, Form1Key, QStringLiteral("WindowState"),
                              SettingValue::Integer(-1)),
                  SettingValue::Integer(state));
        EXPECT_EQ(
            ReadSetting(hive, 0, Form1Key, QStringLiteral("Width"), SettingValue::Integer(-1)),
            SettingValue::Integer(400));
        EXPECT_EQ(
            ReadSetting(hive, 0, Form1Key, QStringLiteral("Font Name"), SettingValue::String({})),
            SettingValue::String("MS Sans Serif"));

        MemoryHive fresh;
        SaveFormState(fresh, window, Kinora);
        EXPECT_EQ(ValueNames(fresh, Form1Key), QStringList {"WindowState"});
    }
}

class FormStateHiveTest : public HiveTest
{
};

TEST_P(FormStateHiveTest, RestoreAppliesEachValueInOrder)
{
    PlainWindow saved;
    saved.className = QStringLiteral("TMainForm");
    saved.values[FormProperty::Top] = -5;
    saved.values[FormProperty::FontStyle] = 0b1111;
    saved.font = QStringLiteral("Courier New");
    SaveFormState(*hive, saved, Kinora);

    PlainWindow window;
    window.className = QStringLiteral("TMainForm");
    RestoreFormState(*hive, window, QStringLiteral("\\Software\\Kinora"));
    EXPECT_TRUE(window.sameState(saved));
    EXPECT_EQ(window.setOrder,
              (QStringList {"Top", "Left", "Height", "Width", "WindowState", "Color", "Font Name",
                            "Font Size", "Font Color", "Brush Color", "Font Style", "Font Pitch"}));
}

TEST_P(FormStateHiveTest, RestoreWithNothingStoredLeavesTheWindowAsDesigned)
{
    PlainWindow window;
    const PlainWindow designed;
    RestoreFormState(*hive, window, Kinora);
    EXPECT_TRUE(window.sameState(designed));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\TForm1")));
}

TEST_P(FormStateHiveTest, WrongTypeEndsTheRestoreAfterWhatWasApplied)
{
    WriteSetting(*hive, 0, Form1Key, QStringLiteral("Top"), SettingValue::Integer(77));
    WriteSetting(*hive, 0, Form1Key, QStringLiteral("Height"), SettingValue::String("tall"));
    WriteSetting(*hive, 0, Form1Key, QStringLiteral("Width"), SettingValue::Integer(99));
    PlainWindow window;
    EXPECT_EQ(ErrorOf([&] { RestoreFormState(*hive, window, Kinora); }),
              "Invalid data type for 'Height'");
    EXPECT_EQ(window.values[FormProperty::Top], 77);
    EXPECT_EQ(window.values[FormProperty::Width], 400);
    EXPECT_EQ(window.setOrder, (QStringList {"Top", "Left"}));
}

INSTANTIATE_TEST_SUITE_P(Hives, FormStateHiveTest, testing::ValuesIn(AllHives()), HiveName);

TEST(FormState, KeyPathIsCutTo80Characters)
{
    PlainWindow window;
    const QString key = QStringLiteral("Software\\") + QString(75, u'k');
    const QString full = key + QStringLiteral("\\TForm1");
    const QString cut = full.left(80);
    ASSERT_EQ(cut.size(), 80);
    EXPECT_EQ(FormStateKey(window, key), cut);
    EXPECT_EQ(FormStateKey(window, Kinora), Form1Key);

    MemoryHive hive;
    SaveFormState(hive, window, key);
    EXPECT_EQ(ValueNames(hive, cut).size(), 12);
    PlainWindow other;
    other.values[FormProperty::Left] = 0;
    RestoreFormState(hive, other, key);
    EXPECT_EQ(other.values[FormProperty::Left], 20);
}

} // namespace
