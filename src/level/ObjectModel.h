#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// A point of a model in the model's own axes, as its file gives it (the game's axes: Y grows
// downwards).
struct ModelVertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// How the game shades a face; a textured face is drawn in its colour.
enum class ModelShading { Flat, Gouraud, Vertex, Texture, GouraudTexture, Plane };

// A triangle (three corners) or a quad (four) of an object.
struct ModelFace
{
    std::array<std::uint32_t, 4> corners {}; // indexes into the object's vertices
    int cornerCount = 3;
    std::uint8_t colour = 0; // a palette index
    ModelShading shading = ModelShading::Flat;
};

struct ModelObject
{
    std::string name;
    std::vector<ModelVertex> vertices;
    std::vector<ModelFace> faces;
};

// A 3DO model: its objects, each with its vertices and faces.
struct ObjectModel
{
    std::string name;
    std::vector<ModelObject> objects;
};

// The most vertices and faces a model may hold over all its objects: far beyond the game's
// models, and small enough that no file makes the reader allocate without bound.
inline constexpr std::size_t MaxModelVertices = 65536;
inline constexpr std::size_t MaxModelFaces = 65536;

// Reads a model's text: "3DO" first, then OBJECT sections with VERTICES, TRIANGLES and QUADS
// (texture coordinates and textured faces' corners are read past). "#" starts a comment.
// Throws a TextLineError (the message and where its line starts) for a line that cannot be
// read: a count or index that is no whole number, a face corner past the object's vertices, a
// vertex or face before any OBJECT, or more vertices or faces than the limits.
ObjectModel readObjectModel(std::string_view text);

} // namespace kinora
