// The settings file: loading grows linearly with the number of values it holds.
#include "settings/FileHive.h"
#include "settings/HiveTree.h"
#include "settings/RegFileText.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kinora;

namespace {

// n values spread over keys of 100 values each, as a settings file holds them.
QByteArray settingsText(int n)
{
    HiveTree tree;
    for (int i = 0; i < n; ++i)
        tree.setValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kinora\\Key%1").arg(i / 100),
                      QStringLiteral("Value%1").arg(i),
                      i % 2 ? RegistryValue::fromDword(static_cast<std::uint32_t>(i))
                            : RegistryValue::fromString(QStringLiteral("text %1").arg(i)));
    return formatRegFile(tree);
}

void bmParseSettingsText(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray text = settingsText(n);
    for (auto _ : state) {
        HiveTree tree;
        benchmark::DoNotOptimize(parseRegFile(text, tree));
    }
    state.SetComplexityN(n);
}
BENCHMARK(bmParseSettingsText)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A command's first read of the file (read, parse, look up) and ten more reads, which find the
// file unchanged.
void bmLoadSettingsFile(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsText(n)) < 0) {
            state.SkipWithError("cannot write the settings file");
            return;
        }
    }
    const QString key = QStringLiteral("Software\\Kinora\\Key%1").arg((n - 1) / 100);
    for (auto _ : state) {
        FileHive hive(path);
        for (int i = 0; i < 11; ++i)
            benchmark::DoNotOptimize(readSetting(hive, 0, key,
                                                 QStringLiteral("Value%1").arg(n - 1 - 2 * i),
                                                 SettingValue::integer(0)));
    }
    state.SetComplexityN(n);
}
BENCHMARK(bmLoadSettingsFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
