#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// Blank means exactly space, tab, line feed and carriage return.
constexpr bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// One text line split into blank-separated words: item 0 is the whole line, items 1..n its words
// in order. Reading an item at or beyond count() throws "List index out of bounds".
// assign() keeps its own copy of the line and reuses its storage for the next line; assignView()
// only looks at the caller's text, which must then outlive the use of the items. A reader that
// uses only the first words says how many: the rest are counted but not kept, so a huge line of
// words costs no memory of its own.
class WordSplitter
{
public:
    static constexpr int AllWords = -1;

    WordSplitter() { assign(std::string_view()); }
    explicit WordSplitter(std::string_view line) { assign(line); }
    WordSplitter(const WordSplitter &other) { assign(other.line(), other.m_keptWords); }
    WordSplitter &operator=(const WordSplitter &other)
    {
        if (this != &other)
            assign(std::string(other.line()), other.m_keptWords);
        return *this;
    }

    void assign(std::string_view line, int keptWords = AllWords);
    void assignView(std::string_view line, int keptWords = AllWords);
    // assignView() for a reader that needs to know no more than whether the line has more words
    // than it keeps: the words past them are not counted beyond the first, so count() is at most
    // keptWords + 2 and the rest of a long line is not looked at.
    void assignViewOfFirstWords(std::string_view line, int keptWords);

    int count() const { return m_count; }
    // Number of words: count() - 1.
    int wordCount() const { return count() - 1; }
    // Words beyond those kept are found again in the line (a slow path the readers never take).
    std::string_view item(int index) const;
    std::string_view operator[](int index) const { return item(index); }
    std::string_view line() const { return m_items.front(); }

private:
    void split(std::string_view text, int keptWords, bool countAll = true);

    std::string m_line;
    std::vector<std::string_view> m_items;
    int m_count = 0;
    int m_keptWords = AllWords;
};

// Words quoted in messages are cut to this many characters: a message echoes what it is about,
// never a whole (perhaps 100 MB) word.
inline constexpr int QuotedWordLength = 40;

// The word between single quotes, cut to QuotedWordLength characters followed by "…" when it is
// longer. Bytes of UTF-8 sequences count as one character and are never split.
std::string quotedWord(std::string_view word);
QString quotedWord(const QString &word);

// The part of s after its leading spaces (only character 32 counts), at most 999 characters.
std::string trimLeadingSpaces(std::string_view s);

// Fixed-point text of value with decimals places (0..20): the magnitude is first taken to 18
// digits (17 places below 10, else 18 significant digits), then that digit string is rounded half
// away from zero at the last place asked for. A minus sign is written whenever the sign bit is
// set (-0.00000). Full stop as separator, no blanks, no exponent; places beyond the 18 digits,
// and integer digits of magnitudes of 1e18 and more, are zeros. Infinities and not-a-number
// values are written "INF", "-INF" and "NAN".
std::string formatFixed(double value, int decimals);
// Appends the same text to out; returns the number of characters appended.
std::size_t appendFormatFixed(std::string &out, double value, int decimals);
QString formatFixedQ(double value, int decimals);

} // namespace kinora
