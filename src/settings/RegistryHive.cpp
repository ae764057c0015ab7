#include "settings/RegistryHive.h"

#include <array>

namespace kinora {

namespace {

constexpr std::array<const char *, 7> RootNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

} // namespace

RootKey RootKeyFromArgument(std::uint32_t root)
{
    if (root >= HKey::ClassesRoot && root <= HKey::DynData)
        return static_cast<RootKey>(root - HKey::ClassesRoot);
    return RootKey::CurrentUser;
}

QString RootKeyName(RootKey root)
{
    return QString::fromLatin1(RootNames.at(static_cast<std::size_t>(root)));
}

bool RootKeyFromName(QStringView name, RootKey &root)
{
    for (std::size_t i = 0; i < RootNames.size(); ++i) {
        if (name.compare(QLatin1StringView(RootNames[i]), Qt::CaseInsensitive) == 0) {
            root = static_cast<RootKey>(i);
            return true;
        }
    }
    return false;
}

QString NormalizeKeyPath(const QString &path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && path.at(begin) == u'\\')
        ++begin;
    while (end > begin && path.at(end - 1) == u'\\')
        --end;
    return path.mid(begin, end - begin);
}

RegistryValue RegistryValue::Dword(std::uint32_t value)
{
    RegistryValue v;
    v.type = RegDword;
    v.dword = value;
    return v;
}

RegistryValue RegistryValue::Binary(const QByteArray &data)
{
    return Raw(RegBinary, data);
}

RegistryValue RegistryValue::String(const QString &value)
{
    RegistryValue v;
    v.type = RegSz;
    v.text = value;
    return v;
}

RegistryValue RegistryValue::ExpandString(const QString &value)
{
    RegistryValue v;
    v.type = RegExpandSz;
    v.text = value;
    return v;
}

RegistryValue RegistryValue::Raw(std::uint32_t type, const QByteArray &data)
{
    RegistryValue v;
    v.type = type;
    v.bytes = data;
    return v;
}

RegistryKey::~RegistryKey() = default;
RegistryHive::~RegistryHive() = default;

} // namespace kinora
