/*
 * Checks readObjectModel on the text of 3DO models. One well-formed model is compared with the
 * objects, vertices and faces it should give. A table of broken ones must each throw a
 * TextLineError whose message names the fault and whose offset leads to the right line.
 */
#include "common/TextLineReader.h"
#include "level/ObjectModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kinora {
namespace {

// The header states 1 object, 4 vertices and 2 polygons, while the text holds 2, 7 and 3, and the
// test expects what the text holds. Texture sections sit between the geometry so that the reader
// has to pass over them.
const char *const Box = R"(3DO 1.2
3DONAME BOX
OBJECTS 1
VERTICES 4
POLYGONS 2
PALETTE SECBASE.PAL
TEXTURES 1
 TEXTURE: IPSEC1.BM
#
OBJECT "Body"
TEXTURE 0
VERTICES 4
 0: -1.0 0.0 2.0   # the nose
 1: 1.0 0.0 2.0
 2: 1.0 -1.5 -2.0
 3: -1.0 -1.5 -2.0
TRIANGLES 1
 0: 0 1 2 14 FLAT
QUADS 1
 0: 0 1 2 3 27 GOURTEX
TEXTURE VERTICES 3
 0: 0.0 0.0
 1: 1.0 0.0
 2: 1.0 1.0
TEXTURE QUADS 1
 0: 0 1 2 2
OBJECT "Fin"
VERTICES 3
 0: 0 0 0
 1: 0 -2 0
 2: 0 -2 -1
TRIANGLES 1
 0: 0 1 2 3 FLAT
)";

TEST(ObjectModel, ReadsObjectsVerticesAndFacesPastTextureSections)
{
    const ObjectModel m = readObjectModel(Box);
    EXPECT_EQ(m.name, "BOX");
    ASSERT_EQ(m.objects.size(), 2u);
    const ModelObject &body = m.objects[0];
    EXPECT_EQ(body.name, "Body");
    ASSERT_EQ(body.vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(body.vertices[2].y, -1.5);
    EXPECT_DOUBLE_EQ(body.vertices[3].z, -2.0);
    // Triangles and quads share one list in file order, and TEXTURE QUADS adds nothing to it. In
    // "0: 0 1 2 14 FLAT" the corners are 0, 1, 2 and the colour is 14.
    ASSERT_EQ(body.faces.size(), 2u);
    EXPECT_EQ(body.faces[0].cornerCount, 3);
    EXPECT_EQ(body.faces[0].colour, 14);
    EXPECT_EQ(body.faces[1].cornerCount, 4);
    EXPECT_EQ(body.faces[1].corners[3], 3u);
    EXPECT_EQ(body.faces[1].shading, ModelShading::GouraudTexture);
    ASSERT_EQ(m.objects[1].faces.size(), 1u);
    EXPECT_EQ(m.objects[1].faces[0].colour, 3);
}

TEST(ObjectModel, RefusesWhatCannotBeReadSayingWhichLine)
{
    const std::string head = "3DO 1.2\nOBJECT \"a\"\nVERTICES 3\n 0: 0 0 0\n 1: 1 0 0\n 2: 0 1 0\n";
    std::string million = "3DO 1.2\nOBJECT \"a\"\nVERTICES 3\n 0: 0 0 0\n 1: 1 0 0\n 2: 0 1 0\n"
                          "TRIANGLES 1000000\n";
    for (int i = 0; i < 70000; ++i)
        million += " " + std::to_string(i) + ": 0 1 2 5 FLAT\n";
    struct Case
    {
        const char *what;
        std::string text;
        int line;
        const char *message;
    };
    const std::vector<Case> cases {
        {"no header", "OBJECT \"a\"\n", 1, "this is no 3DO model"},
        {"empty", "", 1, "the model is empty"},
        {"a corner past the vertices", head + "TRIANGLES 1\n 0: 0 1 3 5 FLAT\n", 8,
         "vertex 3 is past the object's 3 vertices"},
        {"a negative corner", head + "QUADS 1\n 0: 0 1 -2 1 5 FLAT\n", 8,
         "the vertex '-2' is no whole number"},
        {"a colour above 255", head + "TRIANGLES 1\n 0: 0 1 2 256 FLAT\n", 8,
         "the colour 256 is above 255"},
        {"a short face", head + "TRIANGLES 1\n 0: 0 1\n", 8, "List index out of bounds"},
        {"a count that is no number", head + "TRIANGLES many\n", 7,
         "the count 'many' is no whole number"},
        {"a coordinate out of reach", "3DO 1.2\nOBJECT \"a\"\nVERTICES 1\n 0: 1e300 0 0\n", 4,
         "is not a number from -10000000 to 10000000"},
        {"a million faces", million, 65544, "the model has more than 65536 faces"},
    };
    for (const Case &c : cases) {
        try {
            readObjectModel(c.text);
            // Reached when nothing was thrown; it records the failure and lets the other cases
            // run.
            ADD_FAILURE() << c.what << ": read";
        } catch (const TextLineError &e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.what;
            EXPECT_EQ(lineNumberAt(c.text, e.offset()), c.line) << c.what;
        }
    }
}

} // namespace
} // namespace kinora
