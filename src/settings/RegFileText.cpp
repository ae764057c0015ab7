/*
 * Converts between REGEDIT4 text and a HiveTree in both directions. Reading decodes the bytes,
 * splits them into lines and runs a Parser over them once; it carries the current key and line
 * index from line to line and fills the tree as it goes. The first error ends the run, and
 * parseRegFile() then empties the half-filled tree. Writing picks for each value the notation that
 * the parser turns back into the same type, so a change to one side usually needs its counterpart
 * on the other.
 */
#include "settings/RegFileText.h"

#include "common/Strings.h"

#include <QList>
#include <QStringDecoder>
#include <QtEndian>

#include <optional>

namespace kinora {

namespace {

constexpr QStringView Header = u"REGEDIT4";
constexpr qsizetype HexLineLength = 76;

struct ParseError
{
    QString reason;
};

QString lineError(qsizetype line, const QString &what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmedRight(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

QStringView trimmedLeft(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    return s;
}

// Reads a quoted string starting at s[pos] == '"'; pos ends just past the closing quote.
std::optional<QString> readQuoted(QStringView s, qsizetype &pos)
{
    QString out;
    ++pos;
    while (pos < s.size()) {
        const QChar c = s.at(pos++);
        if (c == u'"')
            return out;
        if (c == u'\\') {
            if (pos >= s.size())
                return std::nullopt;
            const QChar e = s.at(pos++);
            if (e != u'\\' && e != u'"')
                return std::nullopt;
            out += e;
        } else {
            out += c;
        }
    }
    // The text ended before a closing quote.
    return std::nullopt;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Up to 8 hex digits, the whole of `s`.
std::optional<std::uint32_t> parseHexNumber(QStringView s)
{
    // Eight digits are exactly 32 bits, so the shifts below cannot push a digit out. "1f" gives 1,
    // then 1 << 4 | 15 = 31.
    if (s.isEmpty() || s.size() > 8)
        return std::nullopt;
    std::uint32_t n = 0;
    for (QChar c : s) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        n = n << 4 | static_cast<std::uint32_t>(d);
    }
    return n;
}

// "aa,bb,cc" (blanks around items allowed, empty for no bytes).
std::optional<QByteArray> parseHexBytes(QStringView s)
{
    QByteArray out;
    s = trimmedLeft(trimmedRight(s));
    // Must come before the split, which would turn an empty string into one empty item and fail
    // the two-digit test. A trailing comma fails there for that reason.
    if (s.isEmpty())
        return out;
    for (QStringView item : s.split(u',')) {
        item = trimmedLeft(trimmedRight(item));
        if (item.size() != 2)
            return std::nullopt;
        const int hi = hexDigit(item.at(0));
        const int lo = hexDigit(item.at(1));
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.append(static_cast<char>(hi << 4 | lo));
    }
    return out;
}

// Removes one terminating NUL, the one formatRegFile() adds, so NULs that belong to the string
// survive. 25,54,4d,50,25,00 becomes "%TMP%"; bytes without a terminator are taken whole.
QString stringFromBytes(QByteArray bytes)
{
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    // fromUtf8 would drop a U+FEFF at the start of the value.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

std::optional<RegistryValue> valueFromHex(std::uint32_t type, const QByteArray &bytes)
{
    switch (type) {
    case RegSz:
        return RegistryValue::fromString(stringFromBytes(bytes));
    case RegExpandSz:
        return RegistryValue::fromExpandString(stringFromBytes(bytes));
    case RegDword:
        // A dword may also be written as hex(4), low byte first: 2a,00,00,00 is 42. Another length
        // has no dword to give.
        if (bytes.size() != 4)
            return std::nullopt;
        return RegistryValue::fromDword(qFromLittleEndian<quint32>(bytes.constData()));
    default:
        return RegistryValue::fromRaw(type, bytes);
    }
}

class Parser
{
public:
    // The lines are views into `text`, not copies, so the string must outlive the parser. Dropping
    // the CR here lets CR LF and plain LF files take the same path afterwards.
    Parser(const QString &text, HiveTree &tree)
        : m_lines(QStringView(text).split(u'\n'))
        , m_tree(tree)
    {
        for (QStringView &line : m_lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
    }

    QString run()
    {
        if (!readHeader())
            return lineError(m_index + 1, QStringLiteral("the file does not start with REGEDIT4"));
        // Starts after the header line that readHeader() stopped at. readValue() may move m_index
        // further when a hex list continues.
        for (++m_index; m_index < m_lines.size(); ++m_index) {
            // Only trailing blanks are dropped, so an indented key or value is reported as
            // unexpected text.
            const QStringView line = trimmedRight(m_lines.at(m_index));
            // Saved before readValue() can advance m_index, so an error in a long hex list names
            // the line where the value begins.
            const qsizetype lineNumber = m_index + 1;
            QString error;
            if (line.isEmpty() || line.front() == u';')
                continue;
            if (line.front() == u'[')
                error = readSection(line);
            else if (line.front() == u'"' || line.front() == u'@')
                error = readValue(line);
            else
                error = QStringLiteral("unexpected text");
            if (!error.isEmpty())
                return lineError(lineNumber, error);
        }
        return {};
    }

private:
    bool readHeader()
    {
        for (m_index = 0; m_index < m_lines.size(); ++m_index) {
            const QStringView line = trimmedRight(m_lines.at(m_index));
            if (!line.isEmpty())
                return line == Header;
        }
        m_index = 0;
        return false;
    }

    QString readSection(QStringView line)
    {
        if (line.back() != u']' || line.size() < 2)
            return QStringLiteral("a key name without its closing bracket");
        const QStringView inner = line.mid(1, line.size() - 2);
        if (inner.startsWith(u'-'))
            return QStringLiteral("key deletions are not supported");
        // The first backslash separates the root from the rest: HKEY_CURRENT_USER\Software\Kinora
        // gives the root name and "Software\Kinora". Without one, the section names the root
        // itself.
        const qsizetype slash = inner.indexOf(u'\\');
        const QStringView rootName = slash < 0 ? inner : inner.left(slash);
        const QString relative = slash < 0 ? QString() : inner.mid(slash + 1).toString();
        RootKey root;
        if (!rootKeyFromName(rootName, root))
            return QStringLiteral("unknown root key ") + quotedWord(rootName.toString());
        if (!HiveTree::isValidKeyPath(relative))
            return QStringLiteral("an empty key name");
        m_currentKey = HiveTree::fullPath(root, relative);
        // Created on the section line rather than with the first value, so keys without values are
        // kept.
        m_tree.ensureKey(m_currentKey);
        return {};
    }

    QString readValue(QStringView line)
    {
        // m_currentKey stays empty until the first section has been read.
        if (m_currentKey.isEmpty())
            return QStringLiteral("a value outside any key");
        qsizetype pos = 0;
        QString name;
        // '@' stands for the key's default value, which the tree holds under the empty name.
        if (line.front() == u'@') {
            pos = 1;
        } else {
            auto quoted = readQuoted(line, pos);
            if (!quoted)
                return QStringLiteral("a malformed value name");
            name = *quoted;
        }
        while (pos < line.size() && isBlank(line.at(pos)))
            ++pos;
        if (pos >= line.size() || line.at(pos) != u'=')
            return QStringLiteral("'=' expected after the value name");
        ++pos;
        while (pos < line.size() && isBlank(line.at(pos)))
            ++pos;
        QStringView data = line.mid(pos);

        std::optional<RegistryValue> value;
        if (data.startsWith(u'"')) {
            qsizetype end = 0;
            auto text = readQuoted(data, end);
            // `end` is just past the closing quote; anything after it, even a comment, is an
            // error.
            if (!text || end != data.size())
                return QStringLiteral("a malformed string");
            value = RegistryValue::fromString(*text);
        } else if (data.startsWith(u"dword:")) {
            auto n = parseHexNumber(data.mid(6));
            if (!n)
                return QStringLiteral("a malformed dword");
            value = RegistryValue::fromDword(*n);
        } else if (data.startsWith(u"hex")) {
            std::uint32_t type = RegBinary;
            QStringView rest = data.mid(3);
            if (rest.startsWith(u'(')) {
                const qsizetype close = rest.indexOf(u')');
                // The type number is hexadecimal, as appendHex() writes it: hex(10) is type 16.
                // Empty parentheses fail in parseHexNumber().
                auto n = close < 0 ? std::nullopt : parseHexNumber(rest.mid(1, close - 1));
                if (!n)
                    return QStringLiteral("a malformed hex type");
                type = *n;
                rest = rest.mid(close + 1);
            }
            if (!rest.startsWith(u':'))
                return QStringLiteral("':' expected after hex");
            QString list = rest.mid(1).toString();
            // Joins continued lines into one list before parsing. "01,\" followed by "  02"
            // becomes "01,  02", and parseHexBytes() ignores the indentation. Advancing m_index
            // uses the lines up, so run() does not take them for entries of their own.
            while (list.endsWith(u'\\')) {
                list.chop(1);
                if (++m_index >= m_lines.size())
                    return QStringLiteral("the file ends inside a hex list");
                list += trimmedRight(m_lines.at(m_index));
            }
            auto bytes = parseHexBytes(list);
            if (!bytes)
                return QStringLiteral("a malformed hex list");
            // Yields nothing only for a dword of the wrong length, hence the wording of the error.
            value = valueFromHex(type, *bytes);
            if (!value)
                return QStringLiteral("a dword that is not 4 bytes long");
        } else {
            return QStringLiteral("unknown value data");
        }
        m_tree.setValue(m_currentKey, name, *value);
        return {};
    }

    QList<QStringView> m_lines;
    HiveTree &m_tree;
    qsizetype m_index = 0;
    QString m_currentKey;
};

// Backslashes and quotes get a backslash in front, so C:\a is written as "C:\\a" and readQuoted()
// restores it.
void appendQuoted(QByteArray &out, const QString &s)
{
    QString escaped;
    escaped.reserve(s.size() + 2);
    escaped += u'"';
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'"';
    out += escaped.toUtf8();
}

// Appends "hex:" or "hex(N):" and the bytes, continuing long lists on further lines.
void appendHex(QByteArray &out, qsizetype lineStart, std::uint32_t type, const QByteArray &bytes)
{
    if (type == RegBinary)
        out += "hex:";
    else
        out += "hex(" + QByteArray::number(type, 16) + "):";
    static const char digits[] = "0123456789abcdef";
    // `lineStart` is the offset in `out` where the current line begins, so the value name counts
    // towards the width.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out += digits[b >> 4];
        out += digits[b & 15];
        // Commas and line breaks are added only while more bytes follow, so a list never ends in a
        // backslash that would swallow the next line.
        if (i + 1 < bytes.size()) {
            out += ',';
            // Checked after the comma, so a line may pass the limit slightly: a full continuation
            // line has 2 blanks and 25 bytes of 3 characters, 77 in all, plus the backslash.
            if (out.size() - lineStart > HexLineLength) {
                out += "\\\r\n  ";
                // The new line's two blanks are already in `out` and count towards its width.
                lineStart = out.size() - 2;
            }
        }
    }
}

// A line break inside quotes would cut the string in two for the parser, and parseRegFile()
// refuses text with NULs; such strings are written as hex(1) instead.
bool needsHexString(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

} // namespace

QString parseRegFile(QByteArrayView text, HiveTree &tree)
{
    tree.clear();
    // A byte order mark is cut off here, since it would otherwise stand before the header.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // The whole text is decoded in one call, so no state is kept for a following piece.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return QStringLiteral("the file is not UTF-8 text");
    if (decoded.contains(QChar(0)))
        return QStringLiteral("the file holds NUL characters");
    QString error = Parser(decoded, tree).run();
    // The parser stores entries as it reads them, so those before the error have to go.
    if (!error.isEmpty())
        tree.clear();
    return error;
}

QByteArray formatRegFile(const HiveTree &tree)
{
    QByteArray out = "REGEDIT4\r\n";
    for (const HiveTree::Key &key : tree.keys()) {
        out += "\r\n[" + key.path.toUtf8() + "]\r\n";
        for (const auto &[name, value] : key.values) {
            const qsizetype lineStart = out.size();
            if (name.isEmpty())
                out += '@';
            else
                appendQuoted(out, name);
            out += '=';
            switch (value.type) {
            case RegDword:
                // Padded to eight digits: 255 is written as 000000ff.
                out += "dword:" + QByteArray::number(value.dword, 16).rightJustified(8, '0');
                break;
            case RegSz:
                if (needsHexString(value.text))
                    appendHex(out, lineStart, RegSz, value.text.toUtf8() + '\0');
                else
                    appendQuoted(out, value.text);
                break;
            // Always hex, because a quoted string reads back as RegSz and the type would be lost.
            case RegExpandSz:
                appendHex(out, lineStart, RegExpandSz, value.text.toUtf8() + '\0');
                break;
            // Covers RegBinary, written as plain "hex:", and types without a notation of their
            // own, which keep their number.
            default:
                appendHex(out, lineStart, value.type, value.bytes);
                break;
            }
            out += "\r\n";
        }
    }
    out += "\r\n";
    return out;
}

} // namespace kinora
