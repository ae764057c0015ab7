/*
 * Moves the drawing colours between a ColourValues and the registry hive, one integer value per
 * colour. Loading and saving walk ColourValues::Names by index and reach the matching field
 * through at(), so both directions depend on the same order. The preview colour lies outside that
 * list and has its own load and save functions.
 */
#include "settings/ColourSettings.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace kinora {

std::uint32_t &ColourValues::at(std::size_t index)
{
    // The case numbers must follow the order of Names: index 9 is "LEVLine" there and levelLine
    // here. Index 11 throws, so preview cannot be reached this way.
    switch (index) {
    case 0:
        return background;
    case 1:
        return grid;
    case 2:
        return standardLine;
    case 3:
        return gradiatedLine;
    case 4:
        return text;
    case 5:
        return vertex;
    case 6:
        return firstVertex;
    case 7:
        return lastVertex;
    case 8:
        return selectedVertex;
    case 9:
        return levelLine;
    case 10:
        return adjoinedLevelLine;
    default:
        throw Error(ListIndexOutOfBounds);
    }
}

std::uint32_t ColourValues::at(std::size_t index) const
{
    // Casting const away is harmless here: the other overload only picks a field, and its value is
    // returned as a copy.
    return const_cast<ColourValues &>(*this).at(index);
}

ColourValues ColourValues::filled(std::uint32_t colour)
{
    ColourValues values;
    // Runs over Names only, so preview keeps its initial white.
    for (std::size_t i = 0; i < Names.size(); ++i)
        values.at(i) = colour;
    return values;
}

std::uint32_t loadColour(RegistryHive &hive, std::size_t index)
{
    // Checked before Names is indexed, since the array's operator[] need not check.
    if (index >= ColourValues::Names.size())
        throw Error(ListIndexOutOfBounds);
    const QString name = QString::fromLatin1(ColourValues::Names[index]);
    const SettingValue value
        = readSetting(hive, HKey::CurrentUser, QString::fromLatin1(ColoursKey), name,
                      SettingValue::integer(static_cast<std::int32_t>(ColourValues::White)));
    // The casts keep all 32 bits: a stored -1 comes back as 0xFFFFFFFF.
    return static_cast<std::uint32_t>(value.toInt());
}

std::uint32_t loadPreviewColour(RegistryHive &hive)
{
    const SettingValue value
        = readSetting(hive, HKey::CurrentUser, QString::fromLatin1(ColoursKey),
                      QString::fromLatin1(PreviewColourName),
                      SettingValue::integer(static_cast<std::int32_t>(ColourValues::White)));
    return static_cast<std::uint32_t>(value.toInt());
}

ColourValues loadColours(RegistryHive &hive)
{
    ColourValues colours;
    for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
        colours.at(i) = loadColour(hive, i);
    colours.preview = loadPreviewColour(hive);
    return colours;
}

bool coloursStored(RegistryHive &hive)
{
    // Opened without creating, so that asking leaves no empty key behind.
    const std::unique_ptr<RegistryKey> key
        = hive.openKey(RootKey::CurrentUser, QString::fromLatin1(ColoursKey), false);
    if (!key)
        return false;
    RegistryValue value;
    // A value that is there but fails to read also counts as stored; only Missing means absent.
    for (const char *name : ColourValues::Names)
        if (key->readValue(QString::fromLatin1(name), value) != ReadStatus::Missing)
            return true;
    return key->readValue(QString::fromLatin1(PreviewColourName), value) != ReadStatus::Missing;
}

void saveColours(RegistryHive &hive, const ColourValues &colours)
{
    const QString key = QString::fromLatin1(ColoursKey);
    // Leaves Preview untouched; savePreviewColour writes that.
    for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
        writeSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(ColourValues::Names[i]),
                     SettingValue::integer(static_cast<std::int32_t>(colours.at(i))));
}

void savePreviewColour(RegistryHive &hive, std::uint32_t colour)
{
    writeSetting(hive, HKey::CurrentUser, QString::fromLatin1(ColoursKey),
                 QString::fromLatin1(PreviewColourName),
                 SettingValue::integer(static_cast<std::int32_t>(colour)));
}

} // namespace kinora
