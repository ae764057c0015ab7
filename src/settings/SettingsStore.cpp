/*
 * Moves single settings between typed SettingValue objects and registry values. The value's own
 * kind picks the stored form when writing; when reading, the kind of the caller's default picks
 * which stored type is acceptable and how its bits are turned back. Both functions open their key
 * through the given hive for just the one call, with the root number and path converted first. An
 * absent key or value gives the default, while a stored value of the wrong type or a failed access
 * throws.
 */
#include "settings/SettingsStore.h"

#include "common/Error.h"

#include <QtEndian>

#include <bit>

namespace kinora {

namespace {

// Being noreturn, it lets a switch case end in a call to it without falling into the next case, as
// the Failed case in readSetting does.
[[noreturn]] void fail(const char *message, const QString &name)
{
    throw Error(QString::fromLatin1(message).arg(name));
}

QByteArray eightBytes(std::uint64_t bits)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian<quint64>(bits, bytes.data());
    return bytes;
}

// The stored form of a value; false for kinds that store nothing.
bool encode(const SettingValue &value, RegistryValue &stored)
{
    using Kind = SettingValue::Kind;
    switch (value.kind()) {
    case Kind::Integer:
    case Kind::SmallInt:
    case Kind::Byte:
        // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF, and decode's cast
        // to a signed 32-bit integer makes it -1 again.
        stored = RegistryValue::fromDword(static_cast<std::uint32_t>(value.toInt()));
        return true;
    case Kind::Boolean:
        stored = RegistryValue::fromDword(value.toBool() ? 1u : 0u);
        return true;
    case Kind::Single:
    case Kind::Double:
    case Kind::DateTime:
        // Single shares the eight-byte form of Double, so loadEightBytes can insist on one length.
        // 1.0 has the bits 0x3FF0000000000000 and is stored as 00 00 00 00 00 00 F0 3F.
        stored
            = RegistryValue::fromBinary(eightBytes(std::bit_cast<std::uint64_t>(value.toDouble())));
        return true;
    case Kind::Currency:
        stored = RegistryValue::fromBinary(
            eightBytes(static_cast<std::uint64_t>(value.currencyValue())));
        return true;
    case Kind::String:
        stored = RegistryValue::fromString(value.toString());
        return true;
    case Kind::Empty:
    case Kind::Null:
        break;
    }
    return false;
}

std::uint64_t loadEightBytes(const RegistryValue &stored, const QString &name)
{
    // The exact size matters as much as the type, since eight bytes are read from the buffer next.
    if (stored.type != RegBinary || stored.bytes.size() != 8)
        fail("Invalid data type for '%1'", name);
    return qFromLittleEndian<quint64>(stored.bytes.constData());
}

SettingValue decode(const RegistryValue &stored, const SettingValue &defaultValue,
                    const QString &name)
{
    using Kind = SettingValue::Kind;
    switch (defaultValue.kind()) {
    case Kind::Integer:
    case Kind::SmallInt:
    case Kind::Byte:
        if (stored.type != RegDword)
            fail("Invalid data type for '%1'", name);
        return defaultValue.withInt(static_cast<std::int32_t>(stored.dword));
    case Kind::Boolean:
        if (stored.type != RegDword)
            fail("Invalid data type for '%1'", name);
        // encode writes 0 or 1, but a nonzero number put there by other means also reads as true.
        return SettingValue::boolean(stored.dword != 0);
    case Kind::Single:
    case Kind::Double:
    case Kind::DateTime:
        return defaultValue.withDouble(std::bit_cast<double>(loadEightBytes(stored, name)));
    case Kind::Currency:
        return SettingValue::currency(static_cast<std::int64_t>(loadEightBytes(stored, name)));
    case Kind::String:
        if (stored.type != RegSz && stored.type != RegExpandSz)
            fail("Invalid data type for '%1'", name);
        return SettingValue::string(stored.text);
    case Kind::Empty:
    case Kind::Null:
        break;
    }
    return defaultValue;
}

} // namespace

void writeSetting(RegistryHive &hive, std::uint32_t root, const QString &key, const QString &name,
                  const SettingValue &value)
{
    // The key is opened before the value is encoded, so an Empty or Null value still leaves the
    // key created.
    const auto opened = hive.openKey(rootKeyFromArgument(root), normalizeKeyPath(key), true);
    if (!opened)
        fail("Failed to set data for '%1'", name);
    RegistryValue stored;
    if (!encode(value, stored))
        return;
    if (!opened->writeValue(name, stored))
        fail("Failed to set data for '%1'", name);
}

SettingValue readSetting(RegistryHive &hive, std::uint32_t root, const QString &key,
                         const QString &name, const SettingValue &defaultValue)
{
    if (defaultValue.kind() == SettingValue::Kind::Empty
        || defaultValue.kind() == SettingValue::Kind::Null)
        return defaultValue;
    const auto opened = hive.openKey(rootKeyFromArgument(root), normalizeKeyPath(key), false);
    if (!opened)
        return defaultValue;
    RegistryValue stored;
    switch (opened->readValue(name, stored)) {
    case ReadStatus::Missing:
        return defaultValue;
    case ReadStatus::Failed:
        fail("Failed to get data for '%1'", name);
    case ReadStatus::Ok:
        break;
    }
    return decode(stored, defaultValue, name);
}

} // namespace kinora
