#pragma once

#include "document/DocumentCommand.h"
#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"

#include <cstdint>
#include <vector>

namespace kinora {

// A whole-path transform as one step of the undo history: Mirror, Rotate, Scale or Translate.
// The window and the command line both transform through this class (the command line calls
// transform() alone, keeping nothing for undo), so the two cannot drift apart.
//
// Only X, Y and Z change. To take a transform back exactly without keeping the old positions
// whole, the step computes each old coordinate back from the new one (the inverse transform,
// about the same centre) and keeps only how far, in units in the last place, that result lies
// from the true old value: usually nothing or one byte per coordinate, plus half a byte saying
// how long the correction is. Mirror is its own exact inverse and keeps nothing. Redoing
// transforms the restored, bit-identical path again and so gives the same result.
class TransformCommand : public DocumentCommand
{
public:
    // Rotate (angles in degrees), Scale (factors) or Translate (offsets) by `values`.
    TransformCommand(TransformKind kind, const TransformValues &values);
    explicit TransformCommand(const MirrorAxes &axes);
    // The same with a scope (headings and handles, a centre, a set of vertices). Such a step
    // keeps the old values of the vertices it changes.
    TransformCommand(TransformKind kind, const TransformValues &values,
                     const TransformScope &scope);
    TransformCommand(const MirrorAxes &axes, const TransformScope &scope);

    // The transform itself, as the editor has always applied it.
    void transform(PathDocument &document) const;

    void apply(PathDocument &document) override;
    void revert(PathDocument &document) override;
    std::size_t byteSize() const override;

private:
    struct Centre
    {
        double x = 0.0, y = 0.0, z = 0.0;
    };
    // The cosines and sines of a rotation's three turns (of nothing for the other kinds).
    struct Turns
    {
        double cx = 1.0, sx = 0.0, cy = 1.0, sy = 0.0, cz = 1.0, sz = 0.0;
    };
    Turns turns() const;
    // The old position computed back from a transformed one; t from turns().
    void inverse(double &x, double &y, double &z, const Turns &t) const;

    void applyRotation(PathDocument &document);
    void applyKeepingCorrections(PathDocument &document);
    void startCorrections(std::size_t vertices);
    void encodeCorrections(std::size_t vertex, const double (&before)[3], const double (&back)[3],
                           std::size_t &used);

    bool m_mirror = false; // else m_kind with m_values
    TransformKind m_kind = TransformKind::Rotate;
    TransformValues m_values;
    MirrorAxes m_axes;
    TransformScope m_scope;
    // For a scoped step: the vertices as they were before it, those of the scope in its order.
    std::vector<PathVertex> m_before;
    // Where the transform turned or scaled about, as found the first time it was done.
    Centre m_centre;
    bool m_encoded = false;
    // Per coordinate (X, Y, Z of each vertex) the length in bytes of its correction, two to a
    // byte, and then the corrections' bytes, low byte first.
    std::vector<std::uint8_t> m_lengths;
    std::vector<std::uint8_t> m_corrections;
};

} // namespace kinora
