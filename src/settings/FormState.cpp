/*
 * Stores a window's bounds, state, colours and font in the registry hive, applies them again, and
 * brings an out-of-reach rectangle back onto a screen. Saving and restoring build the same key
 * with formStateKey() and then walk a fixed list of steps, each moving one value between the
 * FormStateWindow and the hive. placedOnScreens() works on rectangles alone and touches neither
 * hive nor window.
 */
#include "settings/FormState.h"

#include "settings/SettingsStore.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kinora {

namespace {

constexpr qsizetype MaxKeyLength = 80;

// One step of the save or restore order: an integer property, or the font name when empty.
using Step = std::optional<FormProperty>;

constexpr std::array<Step, 11> SaveOrder = {
    FormProperty::Top,       FormProperty::Left,       FormProperty::Height,
    FormProperty::Width,     FormProperty::Colour,     std::nullopt,
    FormProperty::FontSize,  FormProperty::FontColour, FormProperty::BrushColour,
    FormProperty::FontStyle, FormProperty::FontPitch,
};

// The four bounds come before WindowState, so the state is applied to a window that already has
// its stored bounds.
constexpr std::array<Step, 12> RestoreOrder = {
    FormProperty::Top,
    FormProperty::Left,
    FormProperty::Height,
    FormProperty::Width,
    FormProperty::WindowState,
    FormProperty::Colour,
    std::nullopt,
    FormProperty::FontSize,
    FormProperty::FontColour,
    FormProperty::BrushColour,
    FormProperty::FontStyle,
    FormProperty::FontPitch,
};

const QString FontNameValue = QStringLiteral("Font Name");

void saveStep(RegistryHive &hive, const FormStateWindow &window, const QString &key, Step step)
{
    // Tests whether the optional holds a property, not the property's value: Top is enumerator 0
    // and still takes this branch.
    if (step)
        writeSetting(hive, HKey::CurrentUser, key, formPropertyName(*step),
                     SettingValue::integer(window.formProperty(*step)));
    else
        writeSetting(hive, HKey::CurrentUser, key, FontNameValue,
                     SettingValue::string(window.fontName()));
}

void restoreStep(RegistryHive &hive, FormStateWindow &window, const QString &key, Step step)
{
    if (step) {
        const SettingValue value
            = readSetting(hive, HKey::CurrentUser, key, formPropertyName(*step),
                          SettingValue::integer(window.formProperty(*step)));
        window.setFormProperty(*step, value.toInt());
    } else {
        const SettingValue value = readSetting(hive, HKey::CurrentUser, key, FontNameValue,
                                               SettingValue::string(window.fontName()));
        window.setFontName(value.toString());
    }
}

} // namespace

QString formPropertyName(FormProperty property)
{
    // These strings are the stored value names, so changing one cuts off settings already saved
    // under it.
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
    case FormProperty::Colour:
        return QStringLiteral("Color");
    case FormProperty::FontSize:
        return QStringLiteral("Font Size");
    case FormProperty::FontColour:
        return QStringLiteral("Font Color");
    case FormProperty::BrushColour:
        return QStringLiteral("Brush Color");
    case FormProperty::FontStyle:
        return QStringLiteral("Font Style");
    case FormProperty::FontPitch:
        return QStringLiteral("Font Pitch");
    }
    return {};
}

FormStateWindow::~FormStateWindow() = default;

QString formStateKey(const QString &className, const QString &key)
{
    const QString path = key + u'\\' + className;
    return path.left(MaxKeyLength);
}

QString formStateKey(const FormStateWindow &window, const QString &key)
{
    return formStateKey(window.formClassName(), key);
}

void saveFormState(RegistryHive &hive, const FormStateWindow &window, const QString &key)
{
    const QString path = formStateKey(window, key);
    const std::int32_t state = window.formProperty(FormProperty::WindowState);
    // A minimised or maximised window stores only its state, so the bounds of the last normal save
    // survive. Saved at Width 800 and again while maximised, the key holds Width 800 and
    // WindowState 2, and restoring applies both.
    if (state != WindowStateMinimized && state != WindowStateMaximized) {
        for (Step step : SaveOrder)
            saveStep(hive, window, path, step);
    }
    saveStep(hive, window, path, FormProperty::WindowState);
}

void restoreFormState(RegistryHive &hive, FormStateWindow &window, const QString &key)
{
    const QString path = formStateKey(window, key);
    for (Step step : RestoreOrder)
        restoreStep(hive, window, path, step);
}

QRect placedOnScreens(const QRect &window, const QList<QRect> &screens)
{
    // Past this check the window is at least one pixel wide and high, so reachable is at least 1
    // and an empty intersection cannot pass the test below.
    if (screens.isEmpty() || window.isEmpty())
        return window;
    // The title bar is reachable when enough of the top strip lies on one screen.
    const QRect strip(window.left(), window.top(), window.width(), std::min(window.height(), 30));
    const int reachable = std::min(strip.width(), 100);
    for (const QRect &screen : screens) {
        const QRect seen = strip.intersected(screen);
        if (seen.width() >= reachable && seen.height() >= std::min(strip.height(), 8))
            return window;
    }
    const auto area = [](const QRect &r) {
        return qint64(r.width()) * r.height();
    };
    const auto distance = [&](const QRect &screen) {
        const QPoint d = screen.center() - window.center();
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    QRect best = screens.front();
    for (const QRect &screen : screens) {
        const qint64 overlap = area(window.intersected(screen));
        const qint64 bestOverlap = area(window.intersected(best));
        // Without any overlap both areas are 0 and the nearer centre decides; on a full tie the
        // screen earlier in the list stays.
        if (overlap > bestOverlap || (overlap == bestOverlap && distance(screen) < distance(best)))
            best = screen;
    }
    // Shrinking comes first because std::clamp needs a lower bound no greater than the upper one.
    // QRect::right() is left + width - 1, hence the + 1 below. An 800 x 600 window at 2000,100
    // with one 1920 x 1080 screen at 0,0 has left limits 0 and 1919 - 800 + 1 = 1120, so it lands
    // at 1120,100.
    QRect placed(
        window.topLeft(),
        QSize(std::min(window.width(), best.width()), std::min(window.height(), best.height())));
    placed.moveLeft(std::clamp(placed.left(), best.left(), best.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), best.top(), best.bottom() - placed.height() + 1));
    return placed;
}

} // namespace kinora
