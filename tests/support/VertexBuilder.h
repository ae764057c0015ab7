#pragma once

#include "document/PathVertex.h"

#include <cstdint>

namespace kinora::test {

// A vertex for a test: at (x, y, z) with the neutral scale 1 and every other field 0, until a
// chained call sets it. It converts to the PathVertex it describes:
//     document.append(vertexAt(10, 0, -5).steps(100).yaw(90));
class VertexBuilder
{
public:
    VertexBuilder(double x, double y, double z)
    {
        m_vertex.x = x;
        m_vertex.y = y;
        m_vertex.z = z;
        m_vertex.scale = 1.0;
    }

    VertexBuilder &steps(std::int32_t steps)
    {
        m_vertex.steps = steps;
        return *this;
    }
    VertexBuilder &pitch(double degrees)
    {
        m_vertex.pitch = degrees;
        return *this;
    }
    VertexBuilder &yaw(double degrees)
    {
        m_vertex.yaw = degrees;
        return *this;
    }
    VertexBuilder &roll(double degrees)
    {
        m_vertex.roll = degrees;
        return *this;
    }
    VertexBuilder &scale(double scale)
    {
        m_vertex.scale = scale;
        return *this;
    }
    // The handle's length, for a straight leg too (where it is kept, not used).
    VertexBuilder &bezierMagnitude(double magnitude)
    {
        m_vertex.bezierMagnitude = magnitude;
        return *this;
    }
    // A Bézier leg with a handle of `magnitude`.
    VertexBuilder &bezier(double magnitude)
    {
        m_vertex.isBezier = true;
        m_vertex.bezierMagnitude = magnitude;
        return *this;
    }
    VertexBuilder &gradiated(bool gradiated = true)
    {
        m_vertex.gradiated = gradiated;
        return *this;
    }

    operator PathVertex() const { return m_vertex; }
    PathVertex vertex() const { return m_vertex; }

private:
    PathVertex m_vertex;
};

inline VertexBuilder vertexAt(double x, double y, double z)
{
    return VertexBuilder(x, y, z);
}

} // namespace kinora::test
