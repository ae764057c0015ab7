/*
 * Implements the settings hive on the Win32 registry calls. openKey turns a root and path into a
 * handle wrapped in a Win32Key, which then reads and writes values until its destructor closes the
 * handle. Strings are converted to and from the wide form of the API at this boundary, and error
 * codes are reduced to a ReadStatus, a bool or a null pointer. Deletion works without a Win32Key,
 * walking the tree depth first on raw handles that it closes itself.
 */
#ifdef _WIN32

#include "settings/Win32Hive.h"

#include <QtEndian>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

namespace kinora {

namespace {

// The predefined root handles are the numbers 0x80000000 … 0x80000006, sign-extended.
HKEY rootHandle(RootKey root)
{
    // The cast to the signed LONG is what causes the sign extension: root number 1 gives
    // 0x80000001, which becomes 0xFFFFFFFF80000001 in a 64-bit handle.
    const auto number = static_cast<LONG>(0x80000000u + static_cast<std::uint32_t>(root));
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(number));
}

std::wstring wide(const QString &s)
{
    return s.toStdWString();
}

// A string value's UTF-16 data up to its first terminating NUL.
QString stringFromData(const std::vector<BYTE> &data)
{
    const auto *chars = reinterpret_cast<const wchar_t *>(data.data());
    // An odd last byte is dropped by the division. Registry strings may lack a terminator, so
    // without a NUL the whole data counts; "ab" with its NUL is 6 bytes, 3 units, cut to 2.
    std::size_t length = data.size() / sizeof(wchar_t);
    for (std::size_t i = 0; i < length; ++i) {
        if (chars[i] == L'\0') {
            length = i;
            break;
        }
    }
    return QString::fromWCharArray(chars, static_cast<qsizetype>(length));
}

// Owns an open registry key handle. Copying is disabled because two copies would close the same
// handle twice.
class Win32Key : public RegistryKey
{
public:
    explicit Win32Key(HKEY key)
        : m_key(key)
    { }
    ~Win32Key() override { RegCloseKey(m_key); }

    Win32Key(const Win32Key &) = delete;
    Win32Key &operator=(const Win32Key &) = delete;

    // Asks for the size first, then fetches the data into a buffer of that size. A value deleted
    // between the two calls is still reported as Missing, and one that keeps outgrowing the buffer
    // for all eight attempts ends as Failed.
    ReadStatus readValue(const QString &name, RegistryValue &value) override
    {
        const std::wstring wname = wide(name);
        DWORD type = 0;
        DWORD size = 0;
        LONG rc = RegQueryValueExW(m_key, wname.c_str(), nullptr, &type, nullptr, &size);
        if (rc == ERROR_FILE_NOT_FOUND)
            return ReadStatus::Missing;
        if (rc != ERROR_SUCCESS)
            return ReadStatus::Failed;
        std::vector<BYTE> data;
        // The value may grow between the two calls: ask again until it fits.
        for (int attempt = 0; attempt < 8; ++attempt) {
            data.resize(size);
            DWORD got = size;
            rc = RegQueryValueExW(m_key, wname.c_str(), nullptr, &type,
                                  data.empty() ? nullptr : data.data(), &got);
            if (rc == ERROR_SUCCESS) {
                // The second call may return less than the first announced, so the buffer is cut
                // to what was really delivered before its size is tested below.
                data.resize(got);
                break;
            }
            if (rc != ERROR_MORE_DATA)
                return rc == ERROR_FILE_NOT_FOUND ? ReadStatus::Missing : ReadStatus::Failed;
            // After ERROR_MORE_DATA this holds the size the value needs now, which the next round
            // allocates.
            size = got;
        }
        if (rc != ERROR_SUCCESS)
            return ReadStatus::Failed;

        switch (type) {
        case REG_DWORD:
            if (data.size() != sizeof(DWORD)) {
                // Malformed: keep it as raw data of no known type, so that it reads as the
                // wrong type instead of as a made-up number.
                value
                    = RegistryValue::fromRaw(RegNone,
                                             QByteArray(reinterpret_cast<const char *>(data.data()),
                                                        static_cast<qsizetype>(data.size())));
                return ReadStatus::Ok;
            }
            value = RegistryValue::fromDword(qFromLittleEndian<quint32>(data.data()));
            return ReadStatus::Ok;
        case REG_SZ:
            value = RegistryValue::fromString(stringFromData(data));
            return ReadStatus::Ok;
        case REG_EXPAND_SZ:
            value = RegistryValue::fromExpandString(stringFromData(data));
            return ReadStatus::Ok;
        default:
            // The type number is kept along with the bytes, so the reader can still tell binary
            // data from a type it does not accept.
            value = RegistryValue::fromRaw(type,
                                           QByteArray(reinterpret_cast<const char *>(data.data()),
                                                      static_cast<qsizetype>(data.size())));
            return ReadStatus::Ok;
        }
    }

    bool writeValue(const QString &name, const RegistryValue &value) override
    {
        const std::wstring wname = wide(name);
        LONG rc = ERROR_INVALID_PARAMETER;
        switch (value.type) {
        case RegDword: {
            unsigned char bytes[4];
            qToLittleEndian<quint32>(value.dword, bytes);
            rc = RegSetValueExW(m_key, wname.c_str(), 0, REG_DWORD, bytes, sizeof bytes);
            break;
        }
        case RegSz:
        case RegExpandSz: {
            const std::wstring text = wide(value.text);
            // The size is in bytes and must include the terminating NUL: "abc" gives (3 + 1) * 2 =
            // 8.
            const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
            rc = RegSetValueExW(m_key, wname.c_str(), 0, value.type,
                                reinterpret_cast<const BYTE *>(text.c_str()), bytes);
            break;
        }
        default:
            rc = RegSetValueExW(m_key, wname.c_str(), 0, value.type,
                                reinterpret_cast<const BYTE *>(value.bytes.constData()),
                                static_cast<DWORD>(value.bytes.size()));
            break;
        }
        return rc == ERROR_SUCCESS;
    }

private:
    HKEY m_key;
};

// Deletes `name` below `parent` with everything under it (RegDeleteKeyW refuses a key that still
// has subkeys).
LONG deleteTree(HKEY parent, const std::wstring &name)
{
    HKEY key = nullptr;
    LONG rc = RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ | KEY_WRITE | DELETE, &key);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::vector<wchar_t> buffer(256);
    for (;;) {
        // Always take the first subkey: the list shrinks as they are deleted.
        DWORD length = static_cast<DWORD>(buffer.size());
        // On input the length is the buffer's capacity and on output the name's length without its
        // NUL, so it has to be set anew in each round.
        rc = RegEnumKeyExW(key, 0, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc == ERROR_MORE_DATA) {
            // Nothing was deleted in this round, so the retry meets the same subkey with twice the
            // room, 512 characters after the first 256.
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc == ERROR_SUCCESS)
            rc = deleteTree(key, std::wstring(buffer.data(), length));
        if (rc != ERROR_SUCCESS) {
            RegCloseKey(key);
            return rc;
        }
    }
    RegCloseKey(key);
    return RegDeleteKeyW(parent, name.c_str());
}

} // namespace

std::unique_ptr<RegistryKey> Win32Hive::openKey(RootKey root, const QString &path, bool create)
{
    const std::wstring wpath = wide(normalizeKeyPath(path));
    HKEY key = nullptr;
    LONG rc;
    if (create) {
        rc = RegCreateKeyExW(rootHandle(root), wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    } else {
        rc = RegOpenKeyExW(rootHandle(root), wpath.c_str(), 0, KEY_READ | KEY_WRITE, &key);
        // A key the user may only read is still opened, so its settings can be loaded; writeValue
        // on it then returns false. The create branch has no such fallback because its caller
        // intends to write.
        if (rc == ERROR_ACCESS_DENIED)
            rc = RegOpenKeyExW(rootHandle(root), wpath.c_str(), 0, KEY_READ, &key);
    }
    // A missing key and a refused one look the same to the caller, and readSetting answers both
    // with its default.
    if (rc != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<Win32Key>(key);
}

bool Win32Hive::deleteKey(RootKey root, const QString &path)
{
    const QString relative = normalizeKeyPath(path);
    // An empty path would open the root itself, and deleteTree would then start emptying it.
    if (relative.isEmpty())
        return false;
    const LONG rc = deleteTree(rootHandle(root), wide(relative));
    // A key that was not there counts as deleted.
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

} // namespace kinora

#endif // _WIN32
