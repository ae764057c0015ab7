#pragma once

#include "settings/HiveTree.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kinora {

// The registry editor's REGEDIT4 text, in UTF-8:
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Kinora\Colors]
//   "Background"=dword:00000000
//   "Name"="text with \\ and \" escaped"
//   "Data"=hex:01,02,ff
//   "Path"=hex(2):25,54,4d,50,25,00
//
// Lines end in CR LF (LF alone is read too); long hex lists continue on the next line after a
// trailing backslash; lines starting with ';' are comments. hex(2) and hex(1) hold the string's
// UTF-8 bytes and a terminating 00; hex(N) keeps any other type as raw bytes.

// Fills `tree` (cleared first) from `text`. Returns an empty string on success, otherwise the
// reason with its line number; `tree` is then empty.
QString parseRegFile(QByteArrayView text, HiveTree &tree);

// The text of `tree`, keys in the tree's order. parseRegFile() reads it back to an equal tree.
QByteArray formatRegFile(const HiveTree &tree);

} // namespace kinora
