#pragma once

#include "cli/CliCommand.h"
#include "document/NativeFile.h"
#include "document/PathDocument.h"
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <QString>

#include <optional>

#include <string>

namespace kinora::cli {

enum class InputFormat { Native, Old, Vue };
enum class OutputFormat { Native, Vue };

// --from knr|old|vue, else by extension: .vue (any case) is a VUE script, anything else native.
InputFormat chooseInputFormat(const QString &path, const Arguments &args);
// --to knr|vue, else by extension.
OutputFormat chooseOutputFormat(const QString &path, const Arguments &args);

// Reads a document as the editor's matching command does. A native file that does not look like
// a path (the format has no header to tell) is read all the same, with a warning on stderr. A
// VUE script is read with the import options (see vueImportOptions()); frames that only the
// nearest orientation stands for are reported on stderr. Returns the vertex the editor selects
// in what it read: a native file's last vertex (-1 for none), a script's first.
std::int32_t readDocument(PathDocument &document, const QString &path, InputFormat format,
                          const VueImportOptions &vueOptions = {});
// The same for a VUE script whose vertices are handed to take as they are read (see
// readVueScript()), with the same messages and errors.
void readVueInput(const QString &path, const VueImportOptions &vueOptions, const VertexRuns &take);

// A native input (knr or old) read vertex by vertex, so that dump, info, frames, check and
// convert take bounded memory whatever its length: a file is gone through as often as the verb
// needs; a pipe or device is held when it ends within heldBytes, else read on as it comes, once
// (see NativeVertexStream). None for a VUE script.
std::optional<NativeVertexStream> openNativeInput(const QString &path, InputFormat format,
                                                  qint64 heldBytes);
// How much of a pipe dump and convert to a native file hold before they hand on what they read:
// shorter inputs come out as from a file.
inline constexpr qint64 PipeHeldBytes = qint64(64) << 20;
// Goes through a counted input once to warn, as readDocument() does, when it does not look like
// a path.
void warnWhenDamaged(NativeVertexStream &input);
// The same once an input read as it came has been gone through.
void warnOfDamageSeen(const NativeVertexStream &input);

// The vertices info, frames and check go through: a native input read vertex by vertex, counted
// (a pipe held up to NativeFileSizeLimit, refused beyond) and warned of when damaged; a script
// read whole.
class InputVertices
{
public:
    InputVertices(const QString &path, InputFormat format, const VueImportOptions &vueOptions = {});
    InputVertices(const InputVertices &) = delete;
    InputVertices &operator=(const InputVertices &) = delete;

    VertexSequence &vertices() { return *m_vertices; }

private:
    std::optional<NativeVertexStream> m_stream;
    PathDocument m_document;
    std::optional<VertexListSequence> m_list;
    VertexSequence *m_vertices = nullptr; // the stream's or the list's
};

// --object NAME, --keep-orientation and --fold: only for a VUE script. An object the script
// does not name is refused with the objects it does name.
inline const Option ObjectOption {
    QStringLiteral("--object"), 1,
    QStringLiteral("read only the frames of that object of a VUE script (see objects)")};
inline const Option KeepOrientationOption {
    QStringLiteral("--keep-orientation"), 0,
    QStringLiteral("turn each frame's matrix back into Pitch, Yaw, Roll and Scale")};
inline const Option FoldOption {
    QStringLiteral("--fold"), 0,
    QStringLiteral("also fold the frames each leg wrote back into that leg (implies "
                   "--keep-orientation)")};
VueImportOptions vueImportOptions(const Arguments &args, InputFormat format);
// The usage text of those options.
inline constexpr const char *VueImportUsage = "[--object NAME] [--keep-orientation] [--fold]";

// Writes the document in the chosen form, atomically (VUE with the given options).
void writeDocument(const PathDocument &document, const QString &path, OutputFormat format,
                   const VueExportOptions &vueOptions);

// Refuses an empty output name.
void checkOutputName(const QString &path);
// Refuses an empty output name, and to replace an existing output unless --force was given.
void checkOutputMayBeWritten(const QString &path, const Arguments &args);
// Refuses a VUE script larger than VueScriptSizeLimit unless --force-size was given, with the
// size in the message.
void checkVueScriptSize(const PathDocument &document, const VueExportOptions &options,
                        const Arguments &args);
void checkVueScriptSize(VertexSequence &vertices, const VueExportOptions &options,
                        const Arguments &args);
inline const Option ForceSizeOption {QStringLiteral("--force-size"), 0,
                                     QStringLiteral("write a VUE script larger than 1 GB")};

// The options every command that reads a document accepts.
inline const Option FromOption {
    QStringLiteral("--from"), 1,
    QStringLiteral("read the input as a path (knr), a path of the old format (old) or a VUE "
                   "script (vue); by default .vue is a script and anything else a path")};

// --decimals N: the places every number of a script is written with, 0 to 20; none when absent.
inline const Option DecimalsOption {
    QStringLiteral("--decimals"), 1,
    QStringLiteral("the decimal places of every number of the script, 0 to 20 (default 5)")};
std::optional<int> scriptDecimals(const Arguments &args);

// Shortest text that reads back to the same double; non-finite values as the JSON strings
// "nan", "inf" and "-inf".
std::string jsonNumber(double value);

} // namespace kinora::cli
