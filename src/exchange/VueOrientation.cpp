#include "exchange/VueOrientation.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "common/Strings.h"
#include "exchange/VueWriter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kinora {

namespace {

constexpr double HalfUnits[]
    = {0.5,   0.05,  0.005, 5e-4,  5e-5,  5e-6,  5e-7,  5e-8,  5e-9,  5e-10, 5e-11,
       5e-12, 5e-13, 5e-14, 5e-15, 5e-16, 5e-17, 5e-18, 5e-19, 5e-20, 5e-21};

using Matrix = std::array<double, 9>;

// The export's factor from degrees to radians.

// The sines and cosines of an orientation's angles (in radians as the export takes them).
struct AngleSines
{
    double sp = 0.0, cp = 1.0; // pitch
    double sy = 0.0, cy = 1.0; // yaw
    double sr = 0.0, cr = 1.0; // roll
};

void sineOf(double degrees, double &sine, double &cosine)
{
    const double radians = degrees * DegreesToRadians;
    sine = portable::sin(radians);
    cosine = portable::cos(radians);
}

AngleSines sinesOf(const FrameOrientation &o)
{
    AngleSines t;
    sineOf(o.pitch, t.sp, t.cp);
    sineOf(o.yaw, t.sy, t.cy);
    sineOf(o.roll, t.sr, t.cr);
    return t;
}

// transformMatrix() from the sines of the angles: the same products in the same order, so the
// same elements, without computing again the sines of angles that did not change.
Matrix matrixOf(const AngleSines &t, double scale)
{
    return {scale * (t.cy * t.cr),
            scale * ((-t.sy) * t.cp + t.cy * t.sr * t.sp),
            scale * ((-t.sy) * t.sp - t.cy * t.sr * t.cp),
            scale * (t.sy * t.cr),
            scale * (t.cy * t.cp + t.sy * t.sr * t.sp),
            scale * (t.cy * t.sp - t.sy * t.sr * t.cp),
            scale * t.sr,
            scale * ((-t.cr) * t.sp),
            scale * (t.cr * t.cp)};
}

// The orientation with one value (pitch, yaw, roll, scale) moved by delta, and its sines.
void shift(FrameOrientation &o, AngleSines &t, int which, double delta)
{
    switch (which) {
    case 0:
        o.pitch += delta;
        sineOf(o.pitch, t.sp, t.cp);
        break;
    case 1:
        o.yaw += delta;
        sineOf(o.yaw, t.sy, t.cy);
        break;
    case 2:
        o.roll += delta;
        sineOf(o.roll, t.sr, t.cr);
        break;
    default:
        o.scale += delta;
        break;
    }
}

Matrix multiply(const Matrix &a, const Matrix &b)
{
    Matrix c {};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            c[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
    return c;
}

Matrix transposed(const Matrix &a)
{
    return {a[0], a[3], a[6], a[1], a[4], a[7], a[2], a[5], a[8]};
}

double determinant(const Matrix &m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
        + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Eigenvalues and eigenvectors (the columns of v) of a symmetric matrix by Jacobi rotations.
void symmetricEigen(Matrix a, std::array<double, 3> &values, Matrix &v)
{
    v = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = a[1] * a[1] + a[2] * a[2] + a[5] * a[5];
        if (off <= 1e-300 || off <= 1e-32 * (a[0] * a[0] + a[4] * a[4] + a[8] * a[8]))
            break;
        for (const auto &[p, q] : {std::pair {0, 1}, std::pair {0, 2}, std::pair {1, 2}}) {
            const double apq = a[3 * p + q];
            if (apq == 0.0)
                continue;
            const double theta = (a[3 * q + q] - a[3 * p + p]) / (2.0 * apq);
            const double t
                = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
            const double c = 1.0 / std::sqrt(t * t + 1.0);
            const double s = t * c;
            // a = J^T a J with J the rotation in the (p, q) plane.
            for (int k = 0; k < 3; ++k) {
                const double akp = a[3 * k + p], akq = a[3 * k + q];
                a[3 * k + p] = c * akp - s * akq;
                a[3 * k + q] = s * akp + c * akq;
            }
            for (int k = 0; k < 3; ++k) {
                const double apk = a[3 * p + k], aqk = a[3 * q + k];
                a[3 * p + k] = c * apk - s * aqk;
                a[3 * q + k] = s * apk + c * aqk;
            }
            for (int k = 0; k < 3; ++k) {
                const double vkp = v[3 * k + p], vkq = v[3 * k + q];
                v[3 * k + p] = c * vkp - s * vkq;
                v[3 * k + q] = s * vkp + c * vkq;
            }
        }
    }
    values = {a[0], a[4], a[8]};
}

std::array<double, 3> column(const Matrix &m, int j)
{
    return {m[j], m[3 + j], m[6 + j]};
}

std::array<double, 3> cross(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const std::array<double, 3> &a, const std::array<double, 3> &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<double, 3> normalised(std::array<double, 3> a)
{
    const double n = std::sqrt(dot(a, a));
    if (n == 0.0)
        return a;
    return {a[0] / n, a[1] / n, a[2] / n};
}

// Any unit vector at right angles to a (a unit vector).
std::array<double, 3> perpendicular(const std::array<double, 3> &a)
{
    const std::array<double, 3> axis
        = std::abs(a[0]) < 0.6 ? std::array<double, 3> {1, 0, 0} : std::array<double, 3> {0, 1, 0};
    return normalised(cross(a, axis));
}

double degrees(double radians)
{
    return radians * RadiansToDegrees + 0.0; // no negative zero
}

FrameOrientation withValue(FrameOrientation o, int which, double value)
{
    switch (which) {
    case 0:
        o.scale = value;
        break;
    case 1:
        o.roll = value;
        break;
    case 2:
        o.pitch = value;
        break;
    default:
        o.yaw = value;
        break;
    }
    return o;
}

double valueOf(const FrameOrientation &o, int which)
{
    switch (which) {
    case 0:
        return o.scale;
    case 1:
        return o.roll;
    case 2:
        return o.pitch;
    default:
        return o.yaw;
    }
}

FrameOrientation anglesOfRotation(const Matrix &r, double scale, double yawAtLock,
                                  AngleSines &sines, bool *known);

// writesAs(value, written, decimals), the text compared only next to halfway between two texts.
inline bool writesAsElement(double value, double written, int decimals)
{
    if (written == 0.0 && std::signbit(value) != std::signbit(written))
        return false;
    const double half = HalfUnits[std::clamp(decimals, 0, 20)];
    const double difference = std::abs(value - written); // NaN for no number: neither below
    if (difference < half * (1.0 - 1e-9))
        return true;
    if (difference > half * (1.0 + 1e-9))
        return false;
    return writesAs(value, written, decimals);
}

enum class Verdict {
    No,
    Yes,
    Unsure,
};

// writesAs(value, written, decimals) for a value known only to lie within margin of estimate:
// Unsure where values that near differ in it.
Verdict writesAsNear(double estimate, double margin, double written, int decimals)
{
    if (!(std::abs(estimate) < 1e300))
        return Verdict::Unsure;
    const double half = HalfUnits[std::clamp(decimals, 0, 20)];
    if (written == 0.0) {
        if (std::abs(estimate) <= margin)
            return Verdict::Unsure;
        if (std::signbit(estimate) != std::signbit(written))
            return Verdict::No;
    }
    const double difference = std::abs(estimate - written);
    if (difference + margin < half * (1.0 - 1e-9))
        return Verdict::Yes;
    if (difference - margin > half * (1.0 + 1e-9))
        return Verdict::No;
    return Verdict::Unsure;
}

// writesAs(o, written) for an orientation whose sines are known to within a few units of the
// last place: decided from them where every element lies clear of the edges of its interval,
// from the exported matrix itself otherwise.
bool writesAsBySines(const FrameOrientation &o, const AngleSines &sines,
                     const WrittenMatrix &written)
{
    const double scale = std::abs(o.scale);
    if (!(scale > 1e-150 && scale < 1e150))
        return writesAs(o, written);
    // Each element sums two products of three sines, each off by less than 1e-14 (the angle
    // rounded twice and converted, its sine rounded).
    const Matrix estimate = matrixOf(sines, o.scale);
    bool unsure = false;
    for (std::size_t i = 0; i < 9; ++i) {
        const double margin = 1e-13 * scale + 1e-15 * std::abs(written.values[i]);
        switch (writesAsNear(estimate[i], margin, written.values[i], written.decimals[i])) {
        case Verdict::No:
            return false;
        case Verdict::Unsure:
            unsure = true;
            break;
        case Verdict::Yes:
            break;
        }
    }
    return !unsure || writesAs(o, written);
}

// The middle of the values that write each element as written: a zero written with a sign
// stands for the half of the interval on that side.
Matrix centres(const WrittenMatrix &written)
{
    Matrix c = written.values;
    for (std::size_t i = 0; i < 9; ++i)
        if (c[i] == 0.0)
            c[i] = (std::signbit(c[i]) ? -0.5 : 0.5)
                * HalfUnits[std::clamp<int>(written.decimals[i], 0, 20)];
    return c;
}

// Moves the orientation towards one that writes the matrix as written: Gauss-Newton steps that
// take each element still off into the inner part of its interval while the others, weighted
// less, stay about where they are.
FrameOrientation refine(FrameOrientation o, const WrittenMatrix &written)
{
    const Matrix centre = centres(written);
    for (int iteration = 0; iteration < 4; ++iteration) {
        const AngleSines sines = sinesOf(o);
        const Matrix f = matrixOf(sines, o.scale);
        Matrix target;
        std::array<double, 9> weight;
        bool all = true;
        for (std::size_t i = 0; i < 9; ++i) {
            const int decimals = std::clamp<int>(written.decimals[i], 0, 20);
            // Half the width of the interval (a quarter for a zero, whose half has its sign).
            const double reach = (written.values[i] == 0.0 ? 0.5 : 1.0) * HalfUnits[decimals];
            if (writesAsElement(f[i], written.values[i], decimals)) {
                target[i] = f[i];
                weight[i] = 0.05;
            } else {
                all = false;
                target[i] = std::clamp(f[i], centre[i] - 0.4 * reach, centre[i] + 0.4 * reach);
                weight[i] = 1.0;
            }
        }
        if (all)
            return o;
        // Central differences: 1e-6 degrees and 1e-7 of the scale.
        Matrix columns[4];
        const double step[4] = {1e-6, 1e-6, 1e-6, std::max(1e-7 * std::abs(o.scale), 1e-12)};
        for (int k = 0; k < 4; ++k) {
            FrameOrientation up = o, down = o;
            AngleSines upSines = sines, downSines = sines;
            shift(up, upSines, k, step[k]);
            shift(down, downSines, k, -step[k]);
            const Matrix fu = matrixOf(upSines, up.scale);
            const Matrix fd = matrixOf(downSines, down.scale);
            for (std::size_t i = 0; i < 9; ++i)
                columns[k][i] = (fu[i] - fd[i]) / (2.0 * step[k]);
        }
        double n[4][5] = {};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c)
                for (std::size_t i = 0; i < 9; ++i)
                    n[r][c] += weight[i] * columns[r][i] * columns[c][i];
            for (std::size_t i = 0; i < 9; ++i)
                n[r][4] -= weight[i] * columns[r][i] * (f[i] - target[i]);
        }
        const double trace = n[0][0] + n[1][1] + n[2][2] + n[3][3];
        for (int r = 0; r < 4; ++r)
            n[r][r] += 1e-9 * trace + 1e-300; // damping keeps a locked gimbal solvable
        for (int c = 0; c < 4; ++c) {
            int pivot = c;
            for (int r = c + 1; r < 4; ++r)
                if (std::abs(n[r][c]) > std::abs(n[pivot][c]))
                    pivot = r;
            std::swap(n[c], n[pivot]);
            if (n[c][c] == 0.0)
                return o;
            for (int r = c + 1; r < 4; ++r) {
                const double factor = n[r][c] / n[c][c];
                for (int k = c; k < 5; ++k)
                    n[r][k] -= factor * n[c][k];
            }
        }
        double delta[4];
        for (int r = 3; r >= 0; --r) {
            double sum = n[r][4];
            for (int k = r + 1; k < 4; ++k)
                sum -= n[r][k] * delta[k];
            delta[r] = sum / n[r][r];
        }
        o.pitch += delta[0];
        o.yaw += delta[1];
        o.roll += delta[2];
        o.scale += delta[3];
        if (!std::isfinite(o.pitch + o.yaw + o.roll + o.scale))
            return o;
    }
    return o;
}

// The nearest scaled rotation of a matrix that is nearly one (a rotation written with rounded
// elements) by Newton's iteration X <- (g X + X^-T / g) / 2 with g = |det X|^(-1/3), which
// converges quadratically there; false for a matrix too far from one.
bool nearRotation(const Matrix &m, ScaledRotation &out)
{
    const double det = determinant(m);
    double sum = 0.0;
    for (const double x : m)
        sum += x * x;
    const double norm3 = sum * std::sqrt(sum);
    if (!(std::abs(det) > 0.3 * norm3 / 5.196152422706632)) // 3^(3/2): far from a rotation
        return false;
    const double sign = det < 0.0 ? -1.0 : 1.0;
    Matrix x;
    for (std::size_t i = 0; i < 9; ++i)
        x[i] = sign * m[i];
    for (int iteration = 0; iteration < 3; ++iteration) {
        const double d = determinant(x);
        const Matrix cofactor
            = {x[4] * x[8] - x[5] * x[7], x[5] * x[6] - x[3] * x[8], x[3] * x[7] - x[4] * x[6],
               x[2] * x[7] - x[1] * x[8], x[0] * x[8] - x[2] * x[6], x[1] * x[6] - x[0] * x[7],
               x[1] * x[5] - x[2] * x[4], x[2] * x[3] - x[0] * x[5], x[0] * x[4] - x[1] * x[3]};
        const double g = 1.0 / portable::cbrt(std::abs(d));
        for (std::size_t i = 0; i < 9; ++i)
            x[i] = 0.5 * (g * x[i] + cofactor[i] / (g * d));
    }
    double fit = 0.0;
    for (std::size_t i = 0; i < 9; ++i)
        fit += x[i] * sign * m[i];
    out.rotation = x;
    out.scale = sign * fit / 3.0;
    return std::isfinite(out.scale);
}

// How far the exported elements lie outside their intervals, squared and summed.
double violation(const FrameOrientation &o, const AngleSines &sines, const WrittenMatrix &written,
                 const Matrix &centre)
{
    const Matrix f = matrixOf(sines, o.scale);
    double sum = 0.0;
    for (std::size_t i = 0; i < 9; ++i) {
        if (writesAsElement(f[i], written.values[i], written.decimals[i]))
            continue;
        const int decimals = std::clamp<int>(written.decimals[i], 0, 20);
        const double reach = (written.values[i] == 0.0 ? 0.5 : 1.0) * HalfUnits[decimals];
        const double out = std::abs(f[i] - centre[i]) - 0.5 * reach;
        sum += out * out + reach * reach * 1e-6;
    }
    return sum;
}

// A pattern search on the violation, from steps of about the size of the intervals down.
FrameOrientation search(FrameOrientation o, const WrittenMatrix &written)
{
    const Matrix centre = centres(written);
    AngleSines sines = sinesOf(o);
    double best = violation(o, sines, written, centre);
    int finest = 0;
    for (std::size_t i = 0; i < 9; ++i)
        finest = std::max<int>(finest, written.decimals[i]);
    const double scale = std::max(std::abs(o.scale), 1e-300);
    double step = 4.0 * HalfUnits[std::clamp(finest, 0, 20)] / scale * RadiansToDegrees;
    for (int round = 0; round < 40 && best > 0.0 && step > 1e-13; ++round) {
        bool moved = false;
        for (int k = 0; k < 4 && best > 0.0; ++k) {
            for (const double sign : {1.0, -1.0}) {
                FrameOrientation trial = o;
                AngleSines trialSines = sines;
                shift(trial, trialSines, k,
                      sign * (k == 3 ? step * scale / RadiansToDegrees : step));
                const double v = violation(trial, trialSines, written, centre);
                if (v < best) {
                    best = v;
                    o = trial;
                    sines = trialSines;
                    moved = true;
                    break;
                }
            }
        }
        if (!moved)
            step *= 0.5;
    }
    return o;
}

// The t and x with a x + t <= b for every row and 0 <= x <= upper where t - cost * (the sum of
// x) is largest: a simplex on the rows' slacks from x = 0, t = -lift (feasible there, lift
// chosen so), entering by Bland's rule so that it cannot cycle. False if it does not finish.
template<std::size_t Rows, std::size_t Columns>
bool largestMargin(const std::array<std::array<double, Columns>, Rows> &a,
                   const std::array<double, Rows> &b, double upper, double lift, double cost,
                   std::array<double, Columns> &x, double &t)
{
    // Unknowns: x (Columns), s = t + lift >= 0; rows: the Rows given, then x_k <= upper. Each
    // row of the tableau: its basic unknown plus the row times the non-basic ones is the last
    // entry. Unknowns are numbered 0 ... unknowns - 1, the rows' slacks after them.
    constexpr std::size_t unknowns = Columns + 1;
    constexpr std::size_t constraints = Rows + Columns;
    std::array<std::array<double, unknowns + 1>, constraints> tableau {};
    std::array<std::size_t, constraints> basic {};
    std::array<std::size_t, unknowns> nonBasic {};
    for (std::size_t r = 0; r < constraints; ++r) {
        if (r < Rows) {
            for (std::size_t c = 0; c < Columns; ++c)
                tableau[r][c] = a[r][c];
            tableau[r][Columns] = 1.0;
            tableau[r][unknowns] = b[r] + lift;
        } else {
            tableau[r][r - Rows] = 1.0;
            tableau[r][unknowns] = upper;
        }
        basic[r] = unknowns + r;
    }
    for (std::size_t c = 0; c < unknowns; ++c)
        nonBasic[c] = c;
    // The objective s in terms of the non-basic unknowns.
    std::array<double, unknowns + 1> objective {};
    for (std::size_t c = 0; c < Columns; ++c)
        objective[c] = -cost;
    objective[Columns] = 1.0;
    constexpr double tiny = 1e-12;
    for (int pivot = 0; pivot < 200; ++pivot) {
        std::size_t enter = unknowns;
        for (std::size_t c = 0; c < unknowns; ++c)
            if (objective[c] > tiny && (enter == unknowns || nonBasic[c] < nonBasic[enter]))
                enter = c;
        if (enter == unknowns) {
            x.fill(0.0);
            double s = 0.0;
            for (std::size_t r = 0; r < constraints; ++r) {
                if (basic[r] < Columns)
                    x[basic[r]] = tableau[r][unknowns];
                else if (basic[r] == Columns)
                    s = tableau[r][unknowns];
            }
            t = s - lift;
            return true;
        }
        std::size_t leave = constraints;
        double ratio = 0.0;
        for (std::size_t r = 0; r < constraints; ++r) {
            if (tableau[r][enter] <= tiny)
                continue;
            const double q = tableau[r][unknowns] / tableau[r][enter];
            if (leave == constraints || q < ratio || (q == ratio && basic[r] < basic[leave])) {
                leave = r;
                ratio = q;
            }
        }
        if (leave == constraints)
            return false; // unbounded: cannot be, s is bounded by the rows
        auto &row = tableau[leave];
        const double p = row[enter];
        for (double &v : row)
            v /= p;
        row[enter] = 1.0 / p;
        for (std::size_t r = 0; r < constraints; ++r) {
            if (r == leave || tableau[r][enter] == 0.0)
                continue;
            const double factor = tableau[r][enter];
            for (std::size_t c = 0; c <= unknowns; ++c)
                tableau[r][c] -= factor * row[c];
            tableau[r][enter] = -factor * row[enter];
        }
        const double factor = objective[enter];
        for (std::size_t c = 0; c <= unknowns; ++c)
            objective[c] -= factor * row[c];
        objective[enter] = -factor * row[enter];
        std::swap(basic[leave], nonBasic[enter]);
    }
    return false;
}

// An orientation that writes the matrix as written, looked for where refine() and search()
// found none. Within a few interval widths the elements are linear in pitch, yaw, roll and scale
// to far better than the width, so the orientations that write every element as written are
// those inside eighteen half-spaces: a thin sliver across the axes whenever the nine intervals
// barely meet, which least squares and moves along one axis miss. A linear programme takes the
// point deepest inside all intervals at once (each element's distance to the nearer edge of its
// interval, over the interval's half width, made largest; of such points one that moves little),
// linearised again from there while the export of the point does not write the matrix yet.
// Where elements are written with different places the start may lie far off in the finer ones:
// the moves may then reach as far as the elements are off, and the programme's answer counts
// as final only once every element is within a few widths of its interval.
bool within(FrameOrientation &o, const WrittenMatrix &written)
{
    const Matrix centre = centres(written);
    Matrix reach;
    for (std::size_t i = 0; i < 9; ++i)
        reach[i] = (written.values[i] == 0.0 ? 0.5 : 1.0)
            * HalfUnits[std::clamp<int>(written.decimals[i], 0, 20)];
    FrameOrientation at = o;
    for (int round = 0; round < 8; ++round) {
        const AngleSines t = sinesOf(at);
        const Matrix f = matrixOf(t, at.scale);
        // Each element is affine in each angle's sine and cosine: its derivative is the element
        // with that pair turned a quarter, less the element with the pair zero.
        constexpr double perDegree = DegreesToRadians;
        const auto derivative = [&](const AngleSines &turned, const AngleSines &zero) {
            const Matrix m = matrixOf(turned, at.scale), m0 = matrixOf(zero, at.scale);
            Matrix out;
            for (std::size_t i = 0; i < 9; ++i)
                out[i] = m[i] - m0[i];
            return out;
        };
        Matrix d[4];
        d[0] = derivative({t.cp * perDegree, -t.sp * perDegree, t.sy, t.cy, t.sr, t.cr},
                          {0, 0, t.sy, t.cy, t.sr, t.cr});
        d[1] = derivative({t.sp, t.cp, t.cy * perDegree, -t.sy * perDegree, t.sr, t.cr},
                          {t.sp, t.cp, 0, 0, t.sr, t.cr});
        d[2] = derivative({t.sp, t.cp, t.sy, t.cy, t.cr * perDegree, -t.sr * perDegree},
                          {t.sp, t.cp, t.sy, t.cy, 0, 0});
        d[3] = matrixOf(t, 1.0);
        // Each unknown in units that move the element it moves most by one half width.
        double unit[4];
        for (std::size_t k = 0; k < 4; ++k) {
            double largest = 0.0;
            for (std::size_t i = 0; i < 9; ++i)
                largest = std::max(largest, std::abs(d[k][i]) / reach[i]);
            unit[k] = largest > 0.0 ? 1.0 / largest : 0.0;
        }
        // Unknowns x = (u+, u-) with u the move in those units, each part at most `box` units;
        // rows: (f + D u - centre) / reach <= 1 - t and >= -(1 - t).
        std::array<std::array<double, 8>, 18> a {};
        std::array<double, 18> b {};
        double lift = 1.0;
        for (std::size_t i = 0; i < 9; ++i) {
            const double off = (f[i] - centre[i]) / reach[i];
            if (!std::isfinite(off))
                return false;
            for (std::size_t k = 0; k < 4; ++k) {
                const double g = d[k][i] * unit[k] / reach[i];
                a[2 * i][k] = g;
                a[2 * i][4 + k] = -g;
                a[2 * i + 1][k] = -g;
                a[2 * i + 1][4 + k] = g;
            }
            b[2 * i] = 1.0 - off;
            b[2 * i + 1] = 1.0 + off;
            lift = std::max(lift, std::abs(off));
        }
        std::array<double, 8> x {};
        double margin = 0.0;
        const double box = std::max(16.0, 2.0 * lift);
        if (!largestMargin(a, b, box, lift, 1e-3 / box, x, margin))
            return false;
        if (!(margin > 0.0) && lift <= 16.0)
            return false;
        FrameOrientation next = at;
        next.pitch += (x[0] - x[4]) * unit[0];
        next.yaw += (x[1] - x[5]) * unit[1];
        next.roll += (x[2] - x[6]) * unit[2];
        next.scale += (x[3] - x[7]) * unit[3];
        if (!std::isfinite(next.pitch + next.yaw + next.roll + next.scale))
            return false;
        at = next;
        if (writesAs(at, written)) {
            o = at;
            return true;
        }
    }
    return false;
}

// At a roll of exactly +-90 the cosine of the roll is a few units of 1e-17, not zero: the
// elements it multiplies (the first two of the first column, the last two of the last row) are
// written as zeros whose signs tell the quadrants of yaw and pitch. Only the sum or difference of
// pitch and yaw shows in the other elements, so the yaw the lock was given (the previous frame's)
// may lie in a quadrant those signs rule out, where no small move reaches. The orientation of
// `locked` (a fit with roll +-90) with yaw in the middle of the yaws that give those signs;
// false where the matrix is not written so or no yaw gives them.
bool lockedQuadrants(FrameOrientation &o, const FrameOrientation &locked,
                     const WrittenMatrix &written)
{
    const Matrix &w = written.values;
    if (w[0] != 0.0 || w[3] != 0.0 || w[7] != 0.0 || w[8] != 0.0 || std::abs(locked.roll) != 90.0)
        return false;
    const auto sign = [](double zero) {
        return std::signbit(zero) ? -1.0 : 1.0;
    };
    // Signs of cos(roll) * scale times cos yaw, sin yaw, sin pitch and cos pitch; the cosine of
    // the roll is positive next to +-90 within -90 ... 90.
    const double s = locked.scale < 0.0 ? -1.0 : 1.0;
    const double yawMiddle = degrees(portable::atan2(s * sign(w[3]), s * sign(w[0])));
    const double pitchMiddle = degrees(portable::atan2(-s * sign(w[7]), s * sign(w[8])));
    // Roll 90: pitch = yaw + (pitch - yaw); roll -90: pitch = (pitch + yaw) - yaw.
    const bool up = locked.roll > 0.0;
    const double joint = up ? locked.pitch - locked.yaw : locked.pitch + locked.yaw;
    const double yawFromPitch = up ? pitchMiddle - joint : joint - pitchMiddle;
    // Both ranges are 90 degrees wide around their middles: they meet where the middles lie
    // less than 90 apart, around the point halfway between them.
    const double apart = std::remainder(yawFromPitch - yawMiddle, 360.0);
    if (!(std::abs(apart) < 90.0))
        return false;
    o = locked;
    o.yaw = yawMiddle + 0.5 * apart;
    o.pitch = up ? o.yaw + joint : joint - o.yaw;
    return true;
}

// writesAs(o, written) but for the signs of the zeros written.
bool writesAsButZeroSigns(const FrameOrientation &o, const WrittenMatrix &written)
{
    const Matrix f = transformMatrix(o.pitch, o.yaw, o.roll, o.scale);
    for (std::size_t i = 0; i < 9; ++i) {
        const double w = written.values[i];
        const double value = w == 0.0 ? std::copysign(f[i], w) : f[i];
        if (!writesAsElement(value, w, written.decimals[i]))
            return false;
    }
    return true;
}

} // namespace

bool writesAs(double value, double written, int decimals)
{
    if (!std::isfinite(value))
        return false;
    decimals = std::clamp(decimals, 0, 20);
    const double half = HalfUnits[decimals];
    const double difference = std::abs(value - written);
    if (written == 0.0 && std::signbit(value) != std::signbit(written))
        return false;
    if (difference < half * (1.0 - 1e-9))
        return true;
    if (difference > half * (1.0 + 1e-9))
        return false;
    // Next to halfway between two texts: only the text itself tells.
    return formatFixed(value, decimals) == formatFixed(written, decimals);
}

bool writesAs(const FrameOrientation &o, const WrittenMatrix &written)
{
    const Matrix f = transformMatrix(o.pitch, o.yaw, o.roll, o.scale);
    for (std::size_t i = 0; i < 9; ++i)
        if (!writesAsElement(f[i], written.values[i], written.decimals[i]))
            return false;
    return true;
}

double matrixDeviation(const FrameOrientation &o, const WrittenMatrix &written)
{
    const Matrix f = transformMatrix(o.pitch, o.yaw, o.roll, o.scale);
    double largest = 0.0;
    for (std::size_t i = 0; i < 9; ++i) {
        const double d = std::abs(f[i] - written.values[i]);
        largest = std::isnan(d) ? d : std::max(largest, d);
    }
    return largest;
}

ScaledRotation nearestScaledRotation(const Matrix &m)
{
    // m = sign * A with det A >= 0; A = U S V^T and the nearest rotation is U V^T, both made
    // proper; the scale that fits best is trace(Q^T A) / 3.
    const double sign = determinant(m) < 0.0 ? -1.0 : 1.0;
    Matrix a;
    for (std::size_t i = 0; i < 9; ++i)
        a[i] = sign * m[i];
    std::array<double, 3> values;
    Matrix v;
    symmetricEigen(multiply(transposed(a), a), values, v);
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int x, int y) { return values[x] > values[y]; });
    std::array<double, 3> vs[3];
    for (int k = 0; k < 3; ++k)
        vs[k] = column(v, order[k]);
    vs[2] = cross(vs[0], vs[1]); // V proper
    const auto times = [&a](const std::array<double, 3> &x) {
        return std::array<double, 3> {a[0] * x[0] + a[1] * x[1] + a[2] * x[2],
                                      a[3] * x[0] + a[4] * x[1] + a[5] * x[2],
                                      a[6] * x[0] + a[7] * x[1] + a[8] * x[2]};
    };
    std::array<double, 3> u0 = times(vs[0]);
    if (dot(u0, u0) == 0.0) {
        // The zero matrix: any rotation with scale 0.
        return {{1, 0, 0, 0, 1, 0, 0, 0, 1}, 0.0};
    }
    u0 = normalised(u0);
    std::array<double, 3> u1 = times(vs[1]);
    const double along = dot(u1, u0);
    u1 = {u1[0] - along * u0[0], u1[1] - along * u0[1], u1[2] - along * u0[2]};
    u1 = dot(u1, u1) > 1e-300 ? normalised(u1) : perpendicular(u0);
    const std::array<double, 3> u2 = cross(u0, u1);
    ScaledRotation result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.rotation[3 * i + j] = u0[i] * vs[0][j] + u1[i] * vs[1][j] + u2[i] * vs[2][j];
    const double fit = dot(u0, times(vs[0])) + dot(u1, times(vs[1])) + dot(u2, times(vs[2]));
    result.scale = sign * fit / 3.0;
    return result;
}

FrameOrientation anglesOfRotation(const Matrix &r, double scale, double yawAtLock)
{
    AngleSines unused;
    return anglesOfRotation(r, scale, yawAtLock, unused, nullptr);
}

namespace {

FrameOrientation anglesOfRotation(const Matrix &r, double scale, double yawAtLock,
                                  AngleSines &sines, bool *known)
{
    FrameOrientation o;
    o.scale = scale;
    const double sr = std::clamp(r[6], -1.0, 1.0);
    const double cr = portable::hypot(r[7], r[8]);
    if (cr > 1e-12) {
        o.roll = degrees(portable::atan2(sr, cr));
        o.pitch = degrees(portable::atan2(-r[7], r[8]));
        o.yaw = degrees(portable::atan2(r[3], r[0]));
        // The sine and cosine of atan2(y, x) are y and x over their length: those of the angles,
        // but for the roundings of the angles in degrees and of the sines themselves.
        if (known != nullptr) {
            const double roll = std::sqrt(sr * sr + cr * cr);
            sines.sr = sr / roll;
            sines.cr = cr / roll;
            sines.sp = -r[7] / cr;
            sines.cp = r[8] / cr;
            const double yaw = std::sqrt(r[3] * r[3] + r[0] * r[0]);
            sines.sy = r[3] / yaw;
            sines.cy = r[0] / yaw;
            *known = true;
        }
        return o;
    }
    o.yaw = yawAtLock;
    if (sr > 0) {
        o.roll = 90.0;
        o.pitch = yawAtLock + degrees(portable::atan2(r[1], r[4])); // pitch - yaw
    } else {
        o.roll = -90.0;
        o.pitch = degrees(portable::atan2(-r[1], r[4])) - yawAtLock; // pitch + yaw
    }
    if (known != nullptr)
        *known = false;
    return o;
}

} // namespace

OrientationFit fitOrientation(const WrittenMatrix &written, const FrameOrientation &previous)
{
    OrientationFit fit;
    const Matrix &m = written.values;
    double sum = 0.0;
    for (const double x : m)
        sum += x * x;
    if (!std::isfinite(sum)) {
        fit.orientation = previous;
        fit.deviation = std::numeric_limits<double>::infinity();
        return fit;
    }
    if (sum == 0.0) {
        fit.degenerate = true;
        fit.orientation = {previous.pitch, previous.yaw, previous.roll, 0.0};
        if (!writesAs(fit.orientation, written)) {
            // Zeros keep the signs of the products: a negative zero scale turns them all.
            FrameOrientation turned = fit.orientation;
            turned.scale = -0.0;
            if (writesAs(turned, written))
                fit.orientation = turned;
        }
        fit.reproduced = writesAs(fit.orientation, written);
        fit.deviation = 0.0;
        return fit;
    }
    // Nearly a scaled rotation, as every exported matrix is: the nearest one to the middle of
    // the written intervals.
    // The written values themselves first: a zero written as such most often is one.
    const Matrix centre = centres(written);
    ScaledRotation near;
    for (const Matrix *m : {&written.values, &centre}) {
        if (!nearRotation(*m, near))
            continue;
        AngleSines sines;
        bool known = false;
        fit.orientation = anglesOfRotation(near.rotation, near.scale, previous.yaw, sines, &known);
        if (known ? writesAsBySines(fit.orientation, sines, written)
                  : writesAs(fit.orientation, written)) {
            fit.reproduced = true;
            return fit;
        }
    }
    const ScaledRotation nearest = nearestScaledRotation(centre);
    const FrameOrientation nearestAngles
        = anglesOfRotation(nearest.rotation, nearest.scale, previous.yaw);
    fit.orientation = nearestAngles;
    if (!writesAs(fit.orientation, written))
        fit.orientation = refine(fit.orientation, written);
    if (!writesAs(fit.orientation, written))
        fit.orientation = search(fit.orientation, written);
    fit.reproduced = writesAs(fit.orientation, written);
    if (!fit.reproduced) {
        // A locked gimbal from the quadrant its zeros tell first: the roll stays next to +-90
        // on the side the inverse takes.
        FrameOrientation inside;
        if (lockedQuadrants(inside, nearestAngles, written))
            fit.reproduced = writesAs(inside, written) || within(inside, written);
        if (!fit.reproduced) {
            inside = fit.orientation;
            fit.reproduced = within(inside, written);
        }
        if (fit.reproduced)
            fit.orientation = inside;
    }
    // What no orientation writes again takes the nearest scaled rotation itself.
    if (!fit.reproduced)
        fit.orientation = nearestAngles;
    if (!fit.reproduced) {
        fit.deviation = matrixDeviation(fit.orientation, written);
        fit.zeroSignsOnly = writesAsButZeroSigns(fit.orientation, written);
    }
    return fit;
}

FrameOrientation simplestOrientation(const FrameOrientation &orientation,
                                     const WrittenMatrix &written)
{
    FrameOrientation o = orientation;
    // All four to the same places first: the places a user typed them with.
    for (int places = 0; places <= 6; ++places) {
        const double scaleBy = portable::powerOfTen(places);
        FrameOrientation candidate = o;
        for (int which = 0; which < 4; ++which)
            candidate = withValue(candidate, which,
                                  std::round(valueOf(o, which) * scaleBy) / scaleBy + 0.0);
        if (writesAs(candidate, written))
            return candidate;
    }
    // Where the written places tell the angles less well (next to a locked gimbal) the typed
    // values may lie a few steps of their last place away.
    for (int places = 0; places <= 3; ++places) {
        const double scaleBy = portable::powerOfTen(places);
        const double step = 1.0 / scaleBy;
        const auto rounded = [&](double v) {
            return std::round(v * scaleBy) / scaleBy + 0.0;
        };
        for (int k = 0; k < 7 * 7 * 7 * 3; ++k) {
            constexpr int offsets[7] = {0, -1, 1, -2, 2, -3, 3};
            const int scaleOffset = k / 343;
            const FrameOrientation candidate {rounded(o.pitch) + step * offsets[k % 7],
                                              rounded(o.yaw) + step * offsets[k / 7 % 7],
                                              rounded(o.roll) + step * offsets[k / 49 % 7],
                                              rounded(o.scale) + step * offsets[scaleOffset]};
            if (writesAs(candidate, written))
                return candidate;
        }
    }
    if (!writesAs(o, written))
        return o;
    for (int which = 0; which < 4; ++which) {
        const double value = valueOf(o, which);
        for (int places = 0; places <= 6; ++places) {
            const double scaleBy = portable::powerOfTen(places);
            const double rounded = std::round(value * scaleBy) / scaleBy + 0.0;
            if (rounded == value)
                break;
            const FrameOrientation candidate = withValue(o, which, rounded);
            if (writesAs(candidate, written)) {
                o = candidate;
                break;
            }
        }
    }
    return o;
}

} // namespace kinora
