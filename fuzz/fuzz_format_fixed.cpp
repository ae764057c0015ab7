// Checks formatFixed() against a slow reference in exact decimal arithmetic: the exact decimal
// expansion of the double (a big integer and a power of ten), rounded to nearest with ties to
// even at 17 places below 10 or at 18 significant digits from 10 on, then rounded half away from
// zero at the requested place.
//
// Input: text "<number> <decimals>" when it starts like a number, otherwise binary: bytes 1..8
// are the bits of the double, byte 9 the decimals (taken modulo 24, minus 2, so that clamping is
// exercised too).
#include "common/Strings.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Big natural number in base 10^9, least significant limb first.
class BigNumber
{
public:
    explicit BigNumber(std::uint64_t v)
    {
        do {
            m_limbs.push_back(std::uint32_t(v % Base));
            v /= Base;
        } while (v != 0);
    }

    void multiply(std::uint64_t factor) // factor * (Base - 1) + carry must fit 64 bits
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : m_limbs) {
            const std::uint64_t v = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(v % Base);
            carry = v / Base;
        }
        while (carry != 0) {
            m_limbs.push_back(std::uint32_t(carry % Base));
            carry /= Base;
        }
    }

    std::string digits() const
    {
        std::string out = std::to_string(m_limbs.back());
        for (auto it = m_limbs.rbegin() + 1; it != m_limbs.rend(); ++it) {
            const std::string part = std::to_string(*it);
            out.append(9 - part.size(), '0');
            out += part;
        }
        return out;
    }

private:
    static constexpr std::uint64_t Base = 1000000000;
    std::vector<std::uint32_t> m_limbs;
};

// A decimal number: its digits, the first `point` of them before the point.
struct Decimal
{
    std::string digits;
    int point = 0;
};

// Keeps the first `cut` digits (cut >= 1), rounding the dropped ones away; the dropped places
// before the point become zeros.
void roundAt(Decimal &d, int cut, bool tiesToEven)
{
    if (cut >= int(d.digits.size()))
        return;
    const char next = d.digits[std::size_t(cut)];
    bool restZero = true;
    for (std::size_t i = std::size_t(cut) + 1; i < d.digits.size(); ++i)
        restZero = restZero && d.digits[i] == '0';
    bool up;
    if (!tiesToEven)
        up = next >= '5';
    else if (next != '5')
        up = next > '5';
    else
        up = !restZero || (d.digits[std::size_t(cut - 1)] - '0') % 2 == 1;
    d.digits.resize(std::size_t(cut));
    for (int i = cut - 1; up && i >= 0; --i) {
        if (d.digits[std::size_t(i)] == '9') {
            d.digits[std::size_t(i)] = '0';
        } else {
            ++d.digits[std::size_t(i)];
            up = false;
        }
    }
    if (up) {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
    if (int(d.digits.size()) < d.point)
        d.digits.resize(std::size_t(d.point), '0');
}

std::string reference(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 20);
    if (std::isnan(value))
        return "NAN";
    std::string out = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude))
        return out + "INF";

    // magnitude = mantissa * 2^exponent exactly.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = int(bits >> 52);
    if (exponent == 0) {
        exponent = -1074;
    } else {
        mantissa |= std::uint64_t(1) << 52;
        exponent -= 1075;
    }
    BigNumber n(mantissa);
    int scale = 0; // magnitude = n / 10^scale
    for (; exponent >= 29; exponent -= 29)
        n.multiply(std::uint64_t(1) << 29);
    for (; exponent > 0; --exponent)
        n.multiply(2);
    for (; exponent <= -13; exponent += 13, scale += 13)
        n.multiply(1220703125); // 5^13
    for (; exponent < 0; ++exponent, ++scale)
        n.multiply(5);

    Decimal d;
    d.digits = n.digits();
    if (int(d.digits.size()) <= scale)
        d.digits.insert(0, std::size_t(scale + 1 - int(d.digits.size())), '0');
    d.point = int(d.digits.size()) - scale;

    // The 18 digits.
    int places = 17;
    if (magnitude >= 10.0) {
        int first = 0;
        while (d.digits[std::size_t(first)] == '0')
            ++first;
        places = 18 - (d.point - first);
    }
    roundAt(d, d.point + places, true);
    // The requested place.
    const int cut = d.point + decimals;
    if (int(d.digits.size()) < cut)
        d.digits.resize(std::size_t(cut), '0');
    roundAt(d, cut, false);
    if (int(d.digits.size()) < cut)
        d.digits.resize(std::size_t(cut), '0');

    int first = 0;
    while (first < d.point - 1 && d.digits[std::size_t(first)] == '0')
        ++first;
    out.append(d.digits, std::size_t(first), std::size_t(d.point - first));
    if (decimals > 0) {
        out += '.';
        out.append(d.digits, std::size_t(d.point), std::size_t(decimals));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value = 0.0;
    int decimals = 0;
    if (size > 0 && std::strchr("+-.0123456789", data[0]) != nullptr && data[0] != 0) {
        std::setlocale(LC_NUMERIC, "C");
        const std::string text(reinterpret_cast<const char *>(data), size);
        char *stop = nullptr;
        value = std::strtod(text.c_str(), &stop);
        decimals = int(std::strtol(stop, nullptr, 10) % 64);
    } else {
        std::uint8_t raw[10] = {};
        std::memcpy(raw, data, std::min<std::size_t>(size, sizeof raw));
        std::memcpy(&value, raw + 1, sizeof value);
        decimals = int(raw[9] % 24) - 2;
    }
    const std::string expected = reference(value, decimals);
    if (kinora::formatFixed(value, decimals) != expected)
        std::abort();
    std::string appended = "x=";
    if (kinora::appendFormatFixed(appended, value, decimals) != expected.size()
        || appended != "x=" + expected)
        std::abort();
    return 0;
}
