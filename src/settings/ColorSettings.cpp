/*
 * Loads and saves a set of colours as integer settings under one key of the current user. Both
 * directions walk Names and reach the matching field through the indexed accessor, so the pairing
 * of name and field rests on the index alone.
 */
#include "settings/ColorSettings.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

namespace kinora {

// The cases must follow the order of Names, or a colour is stored under another's name. Index 10
// is the last one; 11 throws, so a further name needs a further case.
std::uint32_t &ColorValues::at(std::size_t index)
{
    switch (index) {
    case 0:
        return background;
    case 1:
        return grid;
    case 2:
        return sLine;
    case 3:
        return gLine;
    case 4:
        return text;
    case 5:
        return vertex;
    case 6:
        return fVertex;
    case 7:
        return lVertex;
    case 8:
        return sVertex;
    case 9:
        return levLine;
    case 10:
        return levaLine;
    default:
        throw Error(ListIndexOutOfBounds);
    }
}

std::uint32_t ColorValues::at(std::size_t index) const
{
    // Casting const away is harmless here: the other overload only picks a field, and its value is
    // copied out.
    return const_cast<ColorValues &>(*this).at(index);
}

ColorValues ColorValues::filled(std::uint32_t colour)
{
    ColorValues values;
    for (std::size_t i = 0; i < Names.size(); ++i)
        values.at(i) = colour;
    return values;
}

ColorValues loadColors(RegistryHive &hive)
{
    ColorValues colors;
    const QString key = QString::fromLatin1(ColorsKey);
    for (std::size_t i = 0; i < ColorValues::Names.size(); ++i) {
        // Settings hold signed integers, so the default goes in as int32 and the result is cast
        // back with its bits unchanged: 0xFFFFFFFF would travel as -1.
        const SettingValue value
            = readSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(ColorValues::Names[i]),
                          SettingValue::integer(static_cast<std::int32_t>(ColorValues::White)));
        colors.at(i) = static_cast<std::uint32_t>(value.toInt());
    }
    return colors;
}

void saveColors(RegistryHive &hive, const ColorValues &colors)
{
    const QString key = QString::fromLatin1(ColorsKey);
    for (std::size_t i = 0; i < ColorValues::Names.size(); ++i)
        writeSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(ColorValues::Names[i]),
                     SettingValue::integer(static_cast<std::int32_t>(colors.at(i))));
}

} // namespace kinora
