#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace kinora {

// The numbers of the predefined registry roots, as the root argument of writeSetting() and
// readSetting() takes them. Any other number, 0 included, means HKey::CurrentUser.
namespace HKey {
inline constexpr std::uint32_t ClassesRoot = 0x80000000u;
inline constexpr std::uint32_t CurrentUser = 0x80000001u;
inline constexpr std::uint32_t LocalMachine = 0x80000002u;
inline constexpr std::uint32_t Users = 0x80000003u;
inline constexpr std::uint32_t PerformanceData = 0x80000004u;
inline constexpr std::uint32_t CurrentConfig = 0x80000005u;
inline constexpr std::uint32_t DynData = 0x80000006u;
} // namespace HKey

// One of the predefined roots. The numbering follows the HKey constants.
enum class RootKey : std::uint32_t {
    ClassesRoot = 0,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
};

// The root a root argument selects: a predefined root number selects that root, anything else
// the current user's root.
RootKey rootKeyFromArgument(std::uint32_t root);
// "HKEY_CURRENT_USER" and its siblings.
QString rootKeyName(RootKey root);
// The root called `name` (case-insensitive); false when there is none of that name.
bool rootKeyFromName(QStringView name, RootKey &root);
// A key path relative to its root without leading or trailing backslashes: "\Software\Kinora"
// and "Software\Kinora" name the same key.
QString normalizeKeyPath(const QString &path);

// The registry data types the store uses, numbered as the registry numbers them. A value of any
// other type keeps its type number and raw bytes.
enum RegistryType : std::uint32_t {
    RegNone = 0,
    RegSz = 1,
    RegExpandSz = 2,
    RegBinary = 3,
    RegDword = 4,
};

// One stored value. `dword` holds a RegDword, `text` a RegSz or RegExpandSz, `bytes` a RegBinary
// or the raw data of any other type.
struct RegistryValue
{
    std::uint32_t type = RegNone;
    std::uint32_t dword = 0;
    QString text;
    QByteArray bytes;

    static RegistryValue fromDword(std::uint32_t value);
    static RegistryValue fromBinary(const QByteArray &data);
    static RegistryValue fromString(const QString &value);
    static RegistryValue fromExpandString(const QString &value);
    static RegistryValue fromRaw(std::uint32_t type, const QByteArray &data);

    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

enum class ReadStatus {
    Ok, // the value exists and was read
    Missing, // there is no value of that name
    Failed, // the value could not be read
};

// An open key of a hive. It lives only as long as one store operation.
class RegistryKey
{
public:
    virtual ~RegistryKey();

    virtual ReadStatus readValue(const QString &name, RegistryValue &value) = 0;
    // Creates or replaces the value; false when it cannot be stored.
    virtual bool writeValue(const QString &name, const RegistryValue &value) = 0;
};

// A registry: the Windows registry itself, a text file of it, or memory. Every call works on
// the hive's current contents.
class RegistryHive
{
public:
    virtual ~RegistryHive();

    // Opens the key `path` (relative to `root`). With `create`, missing keys on the way are
    // created. Returns null when the key does not exist (without `create`) or cannot be opened
    // or created.
    virtual std::unique_ptr<RegistryKey> openKey(RootKey root, const QString &path, bool create)
        = 0;
    // Deletes the key with its values and subkeys. True when the key is gone afterwards (also
    // when it never existed).
    virtual bool deleteKey(RootKey root, const QString &path) = 0;
    // Where the hive lives, for messages: a settings file's path; empty when there is nothing
    // to name.
    virtual QString location() const { return QString(); }
};

} // namespace kinora
