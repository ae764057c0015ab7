#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace kinora {

// The shortest text that reads back to the same double (negative zero keeps its sign); the JSON
// strings "nan", "inf" and "-inf" for values that are not finite.
std::string jsonNumberText(double value);
void appendJsonNumber(std::string &out, double value);
// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void appendJsonString(std::string &out, std::string_view utf8);

// Reads one JSON text token by token, for readers that know the shape they expect. Every error
// throws kinora::Error "<what>, at line L, column C" (counted from 1).
class JsonCursor
{
public:
    explicit JsonCursor(std::string_view text)
        : m_text(text)
    { }

    // The next character that is not white space; 0 at the end.
    char peek();
    // Takes `c` (after white space), else throws "expected 'c'".
    void expect(char c);
    // Takes `c` when it comes next.
    bool take(char c);
    std::string string();
    // A string as a view: into the text when it has no escapes, else into a buffer of the
    // cursor's that the next call reuses.
    std::string_view stringView();
    // A number, or one of the strings "nan", "inf" and "-inf".
    double number();
    // A whole number within the range of std::int32_t.
    std::int32_t integer();
    bool boolean();
    // Skips any value.
    void skipValue();
    // Throws when anything but white space is left.
    void expectEnd();

    // Walks an object: for each member calls member(key) (a view valid until the next read); the
    // function reads its value.
    template<typename Member> void object(Member member)
    {
        expect('{');
        if (take('}'))
            return;
        do {
            const std::string_view key = stringView();
            expect(':');
            member(key);
        } while (take(','));
        expect('}');
    }
    // Walks an array: element() reads each element.
    template<typename Element> void array(Element element)
    {
        expect('[');
        if (take(']'))
            return;
        do {
            element();
        } while (take(','));
        expect(']');
    }

    [[noreturn]] void fail(const std::string &what) const;

private:
    void skipSpace();

    std::string_view m_text;
    std::size_t m_at = 0;
    std::string m_buffer;
};

} // namespace kinora
