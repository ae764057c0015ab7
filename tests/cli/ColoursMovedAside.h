#pragma once

#ifdef _WIN32

#include "settings/ColourSettings.h"
#include "settings/HiveMakers.h"
#include "settings/Win32Hive.h"

#include <QDir>
#include <QLockFile>
#include <QString>
#include <QUuid>

#include <gtest/gtest.h>

namespace kinora::test {

// On Windows kinora-cli keeps its settings in the registry, HKEY_CURRENT_USER\Software\Kinora,
// which every program of the user shares: while a test runs, the stored colours are moved aside
// (one test at a time, across processes too) and then put back as they were.
class ColoursMovedAside
{
public:
    ColoursMovedAside()
        : m_lock(QDir::temp().filePath(QStringLiteral("kinora-test-colours.lock")))
    {
        m_lock.setStaleLockTime(0);
        EXPECT_TRUE(m_lock.tryLock(300000)) << "another test kept the colours for five minutes";
        if (copyTree(colours(), m_backup)) {
            EXPECT_TRUE(Win32Hive().deleteKey(RootKey::CurrentUser, colours()));
        }
    }
    ~ColoursMovedAside()
    {
        EXPECT_TRUE(Win32Hive().deleteKey(RootKey::CurrentUser, colours()));
        if (copyTree(m_backup, colours())) {
            EXPECT_TRUE(removeTestRegistryKey(m_name));
        } else { // the test made Software\Kinora: gone again unless something else is in it
            RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kinora");
        }
    }
    ColoursMovedAside(const ColoursMovedAside &) = delete;
    ColoursMovedAside &operator=(const ColoursMovedAside &) = delete;

private:
    static QString colours() { return QString::fromLatin1(ColoursKey); }

    // Copies the key `from` with everything in it to `to`; false when there is no `from`.
    static bool copyTree(const QString &from, const QString &to)
    {
        HKEY source = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, from.toStdWString().c_str(), 0, KEY_READ, &source)
            != ERROR_SUCCESS)
            return false;
        HKEY target = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, to.toStdWString().c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &target, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegCopyTreeW(source, nullptr, target), ERROR_SUCCESS);
        RegCloseKey(target);
        RegCloseKey(source);
        return true;
    }

    QLockFile m_lock;
    const QString m_name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString m_backup = TestRegistryKey + u'\\' + m_name;
};

} // namespace kinora::test

#endif // _WIN32
