#pragma once

#include "settings/FileHive.h"
#include "settings/RegistryHive.h"
#include "support/MemoryHive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kinora::test {

// A hive made fresh for each test: in memory, or as a file in a temporary folder.
struct HiveMaker
{
    std::string name;
    std::function<std::unique_ptr<RegistryHive>(const QTemporaryDir &)> make;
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
    };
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
