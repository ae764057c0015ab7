/*
 * Turns the text of a 3DO model into objects with vertices and faces in one forward pass. Each
 * line is stripped of its comment and split into words; its first word then either switches the
 * current section or, when it is a number and a colon, adds an entry to the last object. What an
 * entry means depends on the section, so headings must come before their entries, and an object's
 * vertices before the faces that use them. The helpers throw plain errors, which the reading loop
 * turns into errors with a position.
 */
#include "level/ObjectModel.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"

#include <string>

namespace kinora {

namespace {

// None holds from an OBJECT line to its first heading, Other while a section is read past;
// numbered lines are skipped in both.
enum class Section { None, Vertices, Triangles, Quads, Other };

std::uint32_t wholeNumber(std::string_view word, const char *what)
{
    std::int32_t n = 0;
    // Refusing negative numbers here keeps the cast below from turning -1 into a huge index.
    if (!tryStrToIntStrict(word, n) || n < 0)
        throw Error(std::string(what) + " " + quotedWord(word) + " is no whole number");
    return std::uint32_t(n);
}

double coordinate(std::string_view word)
{
    const double v = strToFloatLenient(word);
    // The range test is negated so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(v >= -1e7 && v <= 1e7))
        throw Error("the coordinate " + quotedWord(word)
                    + " is not a number from -10000000 to "
                      "10000000");
    return v;
}

ModelShading shadingOf(std::string_view word)
{
    if (word == "GOURAUD")
        return ModelShading::Gouraud;
    if (word == "VERTEX")
        return ModelShading::Vertex;
    if (word == "TEXTURE")
        return ModelShading::Texture;
    if (word == "GOURTEX")
        return ModelShading::GouraudTexture;
    if (word == "PLANE")
        return ModelShading::Plane;
    // A word not listed above gives flat shading rather than an error.
    return ModelShading::Flat;
}

std::string_view withoutComment(std::string_view line)
{
    const std::size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

} // namespace

ObjectModel readObjectModel(std::string_view text)
{
    ObjectModel model;
    TextLineReader reader(text);
    WordSplitter words;
    std::string_view line;
    Section section = Section::None;
    bool sawHeader = false;
    std::size_t vertexTotal = 0;
    std::size_t faceTotal = 0;
    while (reader.nextLine(line)) {
        try {
            words.assignView(withoutComment(line), 8);
            const int count = words.wordCount();
            if (count < 1)
                continue;
            const std::string_view first = words[1];
            if (!sawHeader) {
                if (first != "3DO")
                    throw Error("this is no 3DO model (its first line is not \"3DO\" and a "
                                "version)");
                sawHeader = true;
                continue;
            }
            if (first == "OBJECT") {
                ModelObject object;
                if (count >= 2) {
                    std::string_view name = words[2];
                    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                        name = name.substr(1, name.size() - 2);
                    object.name = std::string(name);
                }
                model.objects.push_back(std::move(object));
                section = Section::None;
                continue;
            }
            if (first == "3DONAME") {
                model.name = count >= 2 ? std::string(words[2]) : std::string();
                continue;
            }
            if (first == "VERTICES" || first == "TRIANGLES" || first == "QUADS") {
                // The count must be a whole number but is not compared with the entries that
                // follow.
                if (count >= 2)
                    wholeNumber(words[2], "the count");
                section = first == "VERTICES" ? Section::Vertices
                    : first == "TRIANGLES"    ? Section::Triangles
                                              : Section::Quads;
                // With no object yet the section cannot be one that stores entries, which keeps
                // objects.back() below valid.
                if (model.objects.empty())
                    section = Section::Other; // the header's totals
                continue;
            }
            // Passes only digits with one closing colon: in "12:" the first non-digit is at 2, the
            // last position. The number itself is not used; entries are numbered by their order.
            if (first.size() < 2 || first.back() != ':'
                || first.find_first_not_of("0123456789") != first.size() - 1) {
                // TEXTURE VERTICES, TEXTURE QUADS and the other keywords: their lines are read
                // past.
                if (first == "TEXTURE" || first == "TEXTURES" || first == "PALETTE"
                    || first == "OBJECTS" || first == "POLYGONS" || first == "TEXTURE:")
                    section = Section::Other;
                // A keyword not listed above leaves the current section open.
                continue;
            }
            if (section == Section::None || section == Section::Other)
                continue;
            ModelObject &object = model.objects.back();
            if (section == Section::Vertices) {
                if (count < 4)
                    throw Error(ListIndexOutOfBounds);
                // Counted over all objects and before storing: vertex 65536 is accepted, the next
                // one refused.
                if (++vertexTotal > MaxModelVertices)
                    throw Error("the model has more than " + std::to_string(MaxModelVertices)
                                + " vertices");
                object.vertices.push_back(
                    {coordinate(words[2]), coordinate(words[3]), coordinate(words[4])});
                continue;
            }
            ModelFace face;
            face.cornerCount = section == Section::Triangles ? 3 : 4;
            // The label, the corners and the colour are required: 5 words for a triangle, 6 for a
            // quad.
            if (count < face.cornerCount + 2)
                throw Error(ListIndexOutOfBounds);
            if (++faceTotal > MaxModelFaces)
                throw Error("the model has more than " + std::to_string(MaxModelFaces) + " faces");
            for (int i = 0; i < face.cornerCount; ++i) {
                const std::uint32_t corner = wholeNumber(words[2 + i], "the vertex");
                // Checked against the vertices read so far, so a stored corner is always a valid
                // index into its object.
                if (corner >= object.vertices.size())
                    throw Error("vertex " + std::to_string(corner) + " is past the object's "
                                + std::to_string(object.vertices.size()) + " vertices");
                face.corners[std::size_t(i)] = corner;
            }
            const std::uint32_t colour = wholeNumber(words[2 + face.cornerCount], "the colour");
            if (colour > 255)
                throw Error("the colour " + std::to_string(colour) + " is above 255");
            face.colour = std::uint8_t(colour);
            // The shading is optional, the 6th word of a triangle or the 7th of a quad; without it
            // the face stays flat.
            if (count >= face.cornerCount + 3)
                face.shading = shadingOf(words[3 + face.cornerCount]);
            object.faces.push_back(face);
        } catch (const TextLineError &) {
            throw;
        } catch (const std::exception &e) {
            // The offset counts from the start of the text, which relies on the line being a view
            // into that same text.
            throw TextLineError(e, static_cast<std::size_t>(line.data() - text.data()));
        }
    }
    // Reached when the text holds nothing but blank lines and comments.
    if (!sawHeader)
        throw TextLineError(Error("the model is empty"), 0);
    return model;
}

} // namespace kinora
