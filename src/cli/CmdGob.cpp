// kinora-cli gob: the entries of a GOB archive, and one entry copied out.
#include "cli/CliDocuments.h"
#include "cli/CliJson.h"
#include "common/Error.h"
#include "common/SaveFile.h"
#include "level/GobArchive.h"

namespace kinora::cli {

namespace {

// Gives each entry a line of name, size and offset parted by tabs, in the order the archive holds
// them. An archive without entries gives an empty text.
std::string entriesText(const GobArchive &archive)
{
    std::string out;
    for (const GobEntry &e : archive.entries())
        out += printableLatin1(e.name) + '\t' + std::to_string(e.size) + '\t'
            + std::to_string(e.offset) + '\n';
    return out;
}

// The flag first serves twice: it keeps the comma away from the first entry, and if still set
// after the loop it tells that there were none, so the list closes as [].
std::string entriesJson(const GobArchive &archive)
{
    std::string out = "{\"entries\": [";
    bool first = true;
    for (const GobEntry &e : archive.entries()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"name\": " + jsonLatin1String(e.name) + ", \"size\": " + std::to_string(e.size)
            + ", \"offset\": " + std::to_string(e.offset) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// Both actions share one set of registered options, so each has to refuse the option that belongs
// to the other.
int list(const Arguments &args)
{
    args.expectPositional(2);
    if (args.has(QStringLiteral("--force")))
        throw UsageError("--force belongs to gob extract");
    const GobArchive archive(args.positional()[1]);
    print(args.has(QStringLiteral("--json")) ? entriesJson(archive) : entriesText(archive));
    return 0;
}

int extract(const Arguments &args)
{
    // The action word is itself positional 0, so the archive, the entry and OUT are numbers 1 to 3
    // and four are expected.
    args.expectPositional(4);
    if (args.has(QStringLiteral("--json")))
        throw UsageError("--json belongs to gob list");
    const QString out = args.positional()[3];
    // Everything is checked before the output is touched; the entry is then copied, never held
    // whole (an atomic save keeps the old file when a read fails).
    const GobArchive archive(args.positional()[1]);
    // The entry is looked up by its Latin-1 bytes, the encoding in which the listings read entry
    // names.
    const std::string name = args.positional()[2].toLatin1().toStdString();
    const GobEntry *entry = archive.find(name);
    if (!entry)
        archive.read(name); // throws the archive's message of a missing entry
    checkOutputMayBeWritten(out, args);

    SaveFile file(out, SaveFile::Dash::IsStandardOutput);
    archive.copyTo(*entry, file);
    // Reached only once copyTo has returned: an exception from it leaves the function with the new
    // file uncommitted.
    file.commit();
    return 0;
}

int gob(const Arguments &args)
{
    // value(0) yields an empty string when no action was given, where indexing would go out of
    // range; the empty case then gets its own message below.
    const QString action = args.positional().value(0);
    if (action == QLatin1String("list"))
        return list(args);
    if (action == QLatin1String("extract"))
        return extract(args);
    throw UsageError(action.isEmpty()
                         ? std::string("gob needs list or extract")
                         : "gob takes list or extract, not '" + action.toStdString() + "'");
}

const Registrar registrar({QStringLiteral("gob"),
                           QStringLiteral("gob list FILE.GOB [--json]\n"
                                          "  kinora-cli gob extract FILE.GOB ENTRY OUT [--force]"),
                           {{QStringLiteral("--json"), 0}, {QStringLiteral("--force"), 0}},
                           false,
                           gob});

} // namespace

} // namespace kinora::cli
