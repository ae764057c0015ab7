/*
 * Maps registry roots between their numbers, enum values and names, and builds RegistryValue
 * objects. The root functions rely on HKey, RootKey and RootNames sharing one order, so a root is
 * converted by subtraction or by index. Each value factory sets the type and the one field that
 * belongs to it and leaves the others at their defaults, so equality compares like with like.
 */
#include "settings/RegistryHive.h"

#include <array>

namespace kinora {

namespace {

// Indexed by RootKey, so the order must follow the enum.
constexpr std::array<const char *, 7> RootNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

} // namespace

RootKey rootKeyFromArgument(std::uint32_t root)
{
    // 0x80000002 minus ClassesRoot is 2, RootKey::LocalMachine.
    if (root >= HKey::ClassesRoot && root <= HKey::DynData)
        return static_cast<RootKey>(root - HKey::ClassesRoot);
    return RootKey::CurrentUser;
}

QString rootKeyName(RootKey root)
{
    return QString::fromLatin1(RootNames.at(static_cast<std::size_t>(root)));
}

bool rootKeyFromName(QStringView name, RootKey &root)
{
    for (std::size_t i = 0; i < RootNames.size(); ++i) {
        if (name.compare(QLatin1StringView(RootNames[i]), Qt::CaseInsensitive) == 0) {
            root = static_cast<RootKey>(i);
            return true;
        }
    }
    // `root` is left unchanged when no name matches.
    return false;
}

QString normalizeKeyPath(const QString &path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    // Only the ends are trimmed; doubled backslashes inside the path stay. A path of backslashes
    // alone becomes empty.
    while (begin < end && path.at(begin) == u'\\')
        ++begin;
    while (end > begin && path.at(end - 1) == u'\\')
        --end;
    return path.mid(begin, end - begin);
}

RegistryValue RegistryValue::fromDword(std::uint32_t value)
{
    RegistryValue v;
    v.type = RegDword;
    v.dword = value;
    return v;
}

RegistryValue RegistryValue::fromBinary(const QByteArray &data)
{
    return fromRaw(RegBinary, data);
}

RegistryValue RegistryValue::fromString(const QString &value)
{
    RegistryValue v;
    v.type = RegSz;
    v.text = value;
    return v;
}

RegistryValue RegistryValue::fromExpandString(const QString &value)
{
    RegistryValue v;
    v.type = RegExpandSz;
    v.text = value;
    return v;
}

RegistryValue RegistryValue::fromRaw(std::uint32_t type, const QByteArray &data)
{
    RegistryValue v;
    v.type = type;
    // The data goes to `bytes` whatever the type; nothing is decoded into `text` or `dword`.
    v.bytes = data;
    return v;
}

RegistryKey::~RegistryKey() = default;
RegistryHive::~RegistryHive() = default;

} // namespace kinora
