#pragma once

#include "settings/RegistryHive.h"

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>

namespace kinora {

// The window properties saveFormState() stores, each under the value of the same name. All are
// integers but the font name.
enum class FormProperty {
    Top, // "Top": top edge in pixels
    Left, // "Left"
    Height, // "Height": outer height
    Width, // "Width": outer width
    WindowState, // "WindowState": 0 normal, 1 minimised, 2 maximised
    Colour, // "Color": 0x00BBGGRR, or a system colour index with the top bit set
    FontSize, // "Font Size": points
    FontColour, // "Font Color"
    BrushColour, // "Brush Color"
    FontStyle, // "Font Style": bit 0 bold, 1 italic, 2 underline, 3 strike-out
    FontPitch, // "Font Pitch": 0 default, 1 variable, 2 fixed
};

inline constexpr std::int32_t WindowStateNormal = 0;
inline constexpr std::int32_t WindowStateMinimized = 1;
inline constexpr std::int32_t WindowStateMaximized = 2;

// The registry value name of a property ("Font Size" …).
QString formPropertyName(FormProperty property);

// What saveFormState() and restoreFormState() need of a window. The user interface adapts its
// windows to it; tests use a plain struct.
class FormStateWindow
{
public:
    virtual ~FormStateWindow();

    // The window's class name, which names its subkey (MainWindowStateName,
    // DocumentWindowStateName).
    virtual QString formClassName() const = 0;
    virtual std::int32_t formProperty(FormProperty property) const = 0;
    virtual void setFormProperty(FormProperty property, std::int32_t value) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontName(const QString &name) = 0;
};

// The class names that name the subkeys the frame's and the document windows' states are kept in
// below "Software\Kinora": those of the windows that first stored them, so that the settings
// users already have stay theirs.
inline constexpr const char *MainWindowStateName = "TMainForm";
inline constexpr const char *DocumentWindowStateName = "TForm1";

// The key the state of a window of that class name is kept in: `key`, a backslash and the class
// name, cut to at most 80 characters.
QString formStateKey(const QString &className, const QString &key);
QString formStateKey(const FormStateWindow &window, const QString &key);

// Stores the window's state below HKEY_CURRENT_USER in formStateKey(window, key). A window in the
// normal state stores "Top", "Left", "Height", "Width", "Color", "Font Name", "Font Size",
// "Font Color", "Brush Color", "Font Style" and "Font Pitch" in that order; every window then
// stores "WindowState". Throws what writeSetting() throws.
void saveFormState(RegistryHive &hive, const FormStateWindow &window, const QString &key);

// Reads "Top", "Left", "Height", "Width", "WindowState", "Color", "Font Name", "Font Size",
// "Font Color", "Brush Color", "Font Style" and "Font Pitch" in that order, each with the
// window's current value as the default, and applies each to the window before reading the
// next. A missing value leaves its property as it is. Throws what readSetting() throws; the
// properties read until then stay applied.
void restoreFormState(RegistryHive &hive, FormStateWindow &window, const QString &key);

// A window's stored outer rectangle, brought back within reach: when the strip along its top
// (where its title bar is) lies on no screen, for one, after the display scale or the screens
// changed, it moves onto the screen it overlaps most, else the nearest one, and shrinks to fit
// it. A window whose top strip is on a screen stays where it is.
QRect placedOnScreens(const QRect &window, const QList<QRect> &screens);

} // namespace kinora
