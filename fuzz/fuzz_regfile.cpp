// Feeds arbitrary bytes to the settings hive's REGEDIT4 text parser. A text that parses gives a
// tree that formats to text which parses back to the same tree and formats the same again; a
// text that does not parse leaves the tree empty and names its reason.
#include "settings/RegFileText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kinora::HiveTree tree;
    tree.setValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Stale"), QStringLiteral("Old"),
                  kinora::RegistryValue::fromDword(1));
    const QString error = kinora::parseRegFile(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), tree);
    if (!error.isEmpty()) {
        if (!tree.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray text = kinora::formatRegFile(tree);
    kinora::HiveTree again;
    const QString againError = kinora::parseRegFile(text, again);
    if (!againError.isEmpty() || !(again == tree))
        std::abort();
    if (kinora::formatRegFile(again) != text)
        std::abort();
    return 0;
}
