#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kinora {

struct VueExportOptions;

// The game reads a frame line's object with sscanf's "%s" into a buffer of 32 bytes: the word
// after "transform" up to the first blank, its quotation marks included, and a terminating zero.
// So a name holds at most 32 - 2 - 1 bytes, and a blank ends it (the numbers that follow no
// longer read, and the game skips the line).
inline constexpr int VueObjectNameLimit = 29;

// What keeps the game from reading an object name back as it was written.
struct VueObjectNameFaults
{
    bool empty = false; // a level cannot choose the object by name
    bool blank = false; // a space, tab, vertical tab or form feed
    bool quote = false; // a quotation mark, which ends the quoted name early
    int control = -1; // the first other byte below 32, or 127; -1 when there is none
    qsizetype bytes = 0;

    bool tooLong() const { return bytes > VueObjectNameLimit; }
    bool any() const { return empty || blank || quote || control >= 0 || tooLong(); }
};

// The one rule for object names, used by the export dialog, kinora-cli convert and the path
// check. The name is given as the bytes the script holds.
VueObjectNameFaults vueObjectNameFaults(QByteArrayView name);
// Each fault as a clause ("it is empty", "it has 31 bytes, more than the 29 the game reads"),
// "; " between them; empty for a good name.
QString vueObjectNameProblems(QByteArrayView name);

// The object name as the export writes it: the bytes given, else the text as UTF-8.
QByteArray vueObjectNameBytes(const VueExportOptions &options);

} // namespace kinora
