#include "settings/ColorSettings.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

namespace kinora {

std::uint32_t &ColorValues::at(std::size_t index)
{
    switch (index) {
    case 0:
        return Background;
    case 1:
        return Grid;
    case 2:
        return SLine;
    case 3:
        return GLine;
    case 4:
        return Text;
    case 5:
        return Vertex;
    case 6:
        return FVertex;
    case 7:
        return LVertex;
    case 8:
        return SVertex;
    case 9:
        return LEVLine;
    case 10:
        return LEVALine;
    default:
        throw Error(ListIndexOutOfBounds);
    }
}

std::uint32_t ColorValues::at(std::size_t index) const
{
    return const_cast<ColorValues &>(*this).at(index);
}

ColorValues ColorValues::Filled(std::uint32_t colour)
{
    ColorValues values;
    for (std::size_t i = 0; i < Names.size(); ++i)
        values.at(i) = colour;
    return values;
}

ColorValues LoadColors(RegistryHive &hive)
{
    ColorValues colors;
    const QString key = QString::fromLatin1(ColorsKey);
    for (std::size_t i = 0; i < ColorValues::Names.size(); ++i) {
        const SettingValue value
            = ReadSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(ColorValues::Names[i]),
                          SettingValue::Integer(static_cast<std::int32_t>(ColorValues::White)));
        colors.at(i) = static_cast<std::uint32_t>(value.toInt());
    }
    return colors;
}

void SaveColors(RegistryHive &hive, const ColorValues &colors)
{
    const QString key = QString::fromLatin1(ColorsKey);
    for (std::size_t i = 0; i < ColorValues::Names.size(); ++i)
        WriteSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(ColorValues::Names[i]),
                     SettingValue::Integer(static_cast<std::int32_t>(colors.at(i))));
}

} // namespace kinora
