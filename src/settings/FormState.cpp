#include "settings/FormState.h"

#include "settings/SettingsStore.h"

#include <array>
#include <optional>

namespace kinora {

namespace {

constexpr qsizetype MaxKeyLength = 80;

// One step of the save or restore order: an integer property, or the font name when empty.
using Step = std::optional<FormProperty>;

constexpr std::array<Step, 11> SaveOrder = {
    FormProperty::Top,       FormProperty::Left,      FormProperty::Height,
    FormProperty::Width,     FormProperty::Color,     std::nullopt,
    FormProperty::FontSize,  FormProperty::FontColor, FormProperty::BrushColor,
    FormProperty::FontStyle, FormProperty::FontPitch,
};

constexpr std::array<Step, 12> RestoreOrder = {
    FormProperty::Top,
    FormProperty::Left,
    FormProperty::Height,
    FormProperty::Width,
    FormProperty::WindowState,
    FormProperty::Color,
    std::nullopt,
    FormProperty::FontSize,
    FormProperty::FontColor,
    FormProperty::BrushColor,
    FormProperty::FontStyle,
    FormProperty::FontPitch,
};

const QString FontNameValue = QStringLiteral("Font Name");

void SaveStep(RegistryHive &hive, const FormStateWindow &window, const QString &key, Step step)
{
    if (step)
        WriteSetting(hive, HKey::CurrentUser, key, FormPropertyName(*step),
                     SettingValue::Integer(window.formProperty(*step)));
    else
        WriteSetting(hive, HKey::CurrentUser, key, FontNameValue,
                     SettingValue::String(window.fontName()));
}

void RestoreStep(RegistryHive &hive, FormStateWindow &window, const QString &key, Step step)
{
    if (step) {
        const SettingValue value
            = ReadSetting(hive, HKey::CurrentUser, key, FormPropertyName(*step),
                          SettingValue::Integer(window.formProperty(*step)));
        window.setFormProperty(*step, value.toInt());
    } else {
        const SettingValue value = ReadSetting(hive, HKey::CurrentUser, key, FontNameValue,
                                               SettingValue::String(window.fontName()));
        window.setFontName(value.toString());
    }
}

} // namespace

QString FormPropertyName(FormProperty property)
{
    switch (property) {
    case FormProperty::Top:
        return QStringLiteral("Top");
    case FormProperty::Left:
        return QStringLiteral("Left");
    case FormProperty::Height:
        return QStringLiteral("Height");
    case FormProperty::Width:
        return QStringLiteral("Width");
    case FormProperty::WindowState:
        return QStringLiteral("WindowState");
    case FormProperty::Color:
        return QStringLiteral("Color");
    case FormProperty::FontSize:
        return QStringLiteral("Font Size");
    case FormProperty::FontColor:
        return QStringLiteral("Font Color");
    case FormProperty::BrushColor:
        return QStringLiteral("Brush Color");
    case FormProperty::FontStyle:
        return QStringLiteral("Font Style");
    case FormProperty::FontPitch:
        return QStringLiteral("Font Pitch");
    }
    return {};
}

FormStateWindow::~FormStateWindow() = default;

QString FormStateKey(const FormStateWindow &window, const QString &key)
{
    const QString path = key + u'\\' + window.formClassName();
    return path.left(MaxKeyLength);
}

void SaveFormState(RegistryHive &hive, const FormStateWindow &window, const QString &key)
{
    const QString path = FormStateKey(window, key);
    const std::int32_t state = window.formProperty(FormProperty::WindowState);
    if (state != WindowStateMinimized && state != WindowStateMaximized) {
        for (Step step : SaveOrder)
            SaveStep(hive, window, path, step);
    }
    SaveStep(hive, window, path, FormProperty::WindowState);
}

void RestoreFormState(RegistryHive &hive, FormStateWindow &window, const QString &key)
{
    const QString path = FormStateKey(window, key);
    for (Step step : RestoreOrder)
        RestoreStep(hive, window, path, step);
}

} // namespace kinora
