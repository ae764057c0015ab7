/*
 * Scans an object name's bytes once for faults, words those faults as clauses for the user, and
 * picks the bytes an export writes.
 */
#include "exchange/VueObjectName.h"

#include "exchange/VueWriter.h"

#include <QStringList>

namespace kinora {

VueObjectNameFaults vueObjectNameFaults(QByteArrayView name)
{
    VueObjectNameFaults faults;
    faults.bytes = name.size();
    faults.empty = name.isEmpty();
    // Blanks are tested before control bytes, so a tab (9) counts as blank only; of bytes 1 and 2,
    // control keeps 1.
    for (const char c : name) {
        // Unsigned, since where char is signed the UTF-8 bytes from 128 up would be negative and
        // pass for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f')
            faults.blank = true;
        else if (byte == '"')
            faults.quote = true;
        else if ((byte < 32 || byte == 127) && faults.control < 0)
            faults.control = byte;
    }
    return faults;
}

QString vueObjectNameProblems(QByteArrayView name)
{
    const VueObjectNameFaults faults = vueObjectNameFaults(name);
    QStringList problems;
    if (faults.empty)
        problems << QStringLiteral("it is empty");
    if (faults.blank)
        problems << QStringLiteral("it has a blank, where the game stops reading it");
    if (faults.quote)
        problems << QStringLiteral("it has a quotation mark");
    // Zero is a fault too: -1 alone means none.
    if (faults.control >= 0)
        problems << QStringLiteral("it has a control character (byte %1)").arg(faults.control);
    if (faults.tooLong())
        problems << QStringLiteral("it has %1 bytes, more than the %2 the game reads")
                        .arg(faults.bytes)
                        .arg(VueObjectNameLimit);
    return problems.join(QStringLiteral("; "));
}

QByteArray vueObjectNameBytes(const VueExportOptions &options)
{
    // Null, not empty, selects the text: bytes set but empty stay empty.
    return options.objectNameBytes.isNull() ? options.objectName.toUtf8() : options.objectNameBytes;
}

} // namespace kinora
