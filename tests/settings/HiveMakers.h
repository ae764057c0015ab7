#pragma once

#include "settings/FileHive.h"
#include "settings/RegistryHive.h"
#include "support/MemoryHive.h"

#ifdef _WIN32
#include "settings/Win32Hive.h"

#include <QFileInfo>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace kinora::test {

#ifdef _WIN32
// Where the tests keep what they store in the Windows registry; removed as they end.
inline const QString TestRegistryKey = QStringLiteral("Software\\KinoraTest");

// Removes a key below TestRegistryKey, and TestRegistryKey itself once no other test (of this
// or a parallel test program) has a key in it.
inline bool removeTestRegistryKey(const QString &name)
{
    const bool removed
        = Win32Hive().deleteKey(RootKey::CurrentUser, TestRegistryKey + u'\\' + name);
    // Fails, as it should, while the key still has subkeys.
    RegDeleteKeyW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t *>(TestRegistryKey.utf16()));
    return removed;
}

// The Windows registry, confined to a private key: each root of this hive is a subkey of
// HKEY_CURRENT_USER\Software\KinoraTest\<name>, removed with everything in it when the hive
// goes. The roots exist from the start, as the registry's own do.
class PrivateWin32Hive : public RegistryHive
{
public:
    explicit PrivateWin32Hive(const QString &name)
        : m_name(name)
    {
        for (std::uint32_t r = 0; r <= static_cast<std::uint32_t>(RootKey::DynData); ++r)
            m_hive.openKey(RootKey::CurrentUser, inside(static_cast<RootKey>(r), {}), true);
    }
    ~PrivateWin32Hive() override { removeTestRegistryKey(m_name); }

    std::unique_ptr<RegistryKey> openKey(RootKey root, const QString &path, bool create) override
    {
        return m_hive.openKey(RootKey::CurrentUser, inside(root, path), create);
    }
    bool deleteKey(RootKey root, const QString &path) override
    {
        // The registry refuses to delete a root.
        if (normalizeKeyPath(path).isEmpty())
            return false;
        return m_hive.deleteKey(RootKey::CurrentUser, inside(root, path));
    }

private:
    QString inside(RootKey root, const QString &path) const
    {
        const QString relative = normalizeKeyPath(path);
        QString key = TestRegistryKey + u'\\' + m_name + u'\\' + rootKeyName(root);
        if (!relative.isEmpty())
            key += u'\\' + relative;
        return key;
    }

    Win32Hive m_hive;
    QString m_name;
};
#endif

// A hive made fresh for each test: in memory, as a file in a temporary folder, and on Windows
// the registry itself (below a private key).
struct HiveMaker
{
    std::string name;
    std::function<std::unique_ptr<RegistryHive>(const QTemporaryDir &)> make;
    // A key path and a value name that the hive cannot store. A line break would break the
    // text of a file; the registry takes any character but no name above its length limits.
    QString badKey = QStringLiteral("Software\\Bad\nKey");
    QString badValueName = QStringLiteral("Bad\nName");
};

inline std::vector<HiveMaker> allHives()
{
    return {
        {"Memory",
         [](const QTemporaryDir &) {
             return std::make_unique<MemoryHive>();
         }},
        {"File",
         [](const QTemporaryDir &dir) {
             return std::make_unique<FileHive>(dir.filePath(QStringLiteral("Kinora/registry.reg")));
         }},
#ifdef _WIN32
        {"Win32",
         [](const QTemporaryDir &dir) {
             // The temporary folder's name is unique among the tests running now.
             return std::make_unique<PrivateWin32Hive>(QFileInfo(dir.path()).fileName());
         },
         QStringLiteral("Software\\") + QString(300, u'K'), QString(16384, u'N')},
#endif
    };
}

// Test names show the hive by its name, not as the bytes of the maker. GoogleTest looks the
// printer up by this name.
// NOLINTNEXTLINE(readability-identifier-naming)
inline void PrintTo(const HiveMaker &maker, std::ostream *out)
{
    *out << maker.name;
}

inline std::string hiveName(const testing::TestParamInfo<HiveMaker> &info)
{
    return info.param.name;
}

class HiveTest : public testing::TestWithParam<HiveMaker>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_hive = GetParam().make(m_dir);
    }

    // Whether the key exists, asked without creating it.
    bool keyExists(RootKey root, const QString &path)
    {
        return m_hive->openKey(root, path, false) != nullptr;
    }

    RegistryValue stored(RootKey root, const QString &path, const QString &name)
    {
        RegistryValue value;
        auto key = m_hive->openKey(root, path, false);
        EXPECT_TRUE(key) << path.toStdString();
        if (key) {
            EXPECT_EQ(key->readValue(name, value), ReadStatus::Ok) << name.toStdString();
        }
        return value;
    }

    void store(RootKey root, const QString &path, const QString &name, const RegistryValue &value)
    {
        auto key = m_hive->openKey(root, path, true);
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->writeValue(name, value));
    }

    // What every message of the store starts with: the settings file, for a file hive.
    std::string where() const
    {
        const QString location = m_hive->location();
        return location.isEmpty() ? std::string() : location.toStdString() + ": ";
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RegistryHive> m_hive;
};

// The message of the kinora::Error that `f` throws, or "no error".
template<typename F> std::string errorOf(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "no error";
}

} // namespace kinora::test
