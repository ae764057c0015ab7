/*
 * Builds tagged setting values and reads them back by kind. Several kinds share one field:
 * m_integer holds whole numbers, currency amounts and flags, m_real the floating-point kinds, and
 * m_kind tells what the number means. The getters therefore check the kind first and return zero
 * or false on a mismatch instead of converting. Factories leave the unused fields at their
 * defaults, which the defaulted equality depends on.
 */
#include "settings/SettingValue.h"

#include <cmath>
#include <limits>

namespace kinora {

namespace {

// Single precision of a double; beyond its range infinity of the same sign (the plain
// conversion leaves that undefined).
float toSingle(double value)
{
    // 1e39 becomes infinity and -1e39 negative infinity. Infinities and NaN skip this branch, as
    // the plain conversion handles them.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

SettingValue SettingValue::null()
{
    return SettingValue(Kind::Null);
}

SettingValue SettingValue::integer(std::int32_t value)
{
    SettingValue v(Kind::Integer);
    v.m_integer = value;
    return v;
}

SettingValue SettingValue::smallInt(std::int16_t value)
{
    SettingValue v(Kind::SmallInt);
    v.m_integer = value;
    return v;
}

SettingValue SettingValue::byte(std::uint8_t value)
{
    SettingValue v(Kind::Byte);
    v.m_integer = value;
    return v;
}

SettingValue SettingValue::single(float value)
{
    SettingValue v(Kind::Single);
    v.m_real = value;
    return v;
}

SettingValue SettingValue::doublePrecision(double value)
{
    SettingValue v(Kind::Double);
    v.m_real = value;
    return v;
}

SettingValue SettingValue::currency(std::int64_t tenThousandths)
{
    SettingValue v(Kind::Currency);
    v.m_integer = tenThousandths;
    return v;
}

SettingValue SettingValue::dateTime(double days)
{
    SettingValue v(Kind::DateTime);
    v.m_real = days;
    return v;
}

SettingValue SettingValue::boolean(bool value)
{
    SettingValue v(Kind::Boolean);
    v.m_integer = value ? 1 : 0;
    return v;
}

SettingValue SettingValue::string(const QString &value)
{
    SettingValue v(Kind::String);
    v.m_text = value;
    return v;
}

bool SettingValue::isIntegerKind() const
{
    return m_kind == Kind::Integer || m_kind == Kind::SmallInt || m_kind == Kind::Byte;
}

bool SettingValue::isFloatKind() const
{
    return m_kind == Kind::Single || m_kind == Kind::Double || m_kind == Kind::DateTime;
}

std::int32_t SettingValue::toInt() const
{
    // A currency amount also sits in m_integer but gives 0 here, so ten-thousandths are not
    // mistaken for a whole number.
    return isIntegerKind() || m_kind == Kind::Boolean ? static_cast<std::int32_t>(m_integer) : 0;
}

double SettingValue::toDouble() const
{
    return isFloatKind() ? m_real : 0.0;
}

std::int64_t SettingValue::currencyValue() const
{
    return m_kind == Kind::Currency ? m_integer : 0;
}

bool SettingValue::toBool() const
{
    // An Integer holding 1 is not true; only the Boolean kind counts.
    return m_kind == Kind::Boolean && m_integer != 0;
}

SettingValue SettingValue::withInt(std::int32_t value) const
{
    switch (m_kind) {
    case Kind::SmallInt:
        // The cast keeps the low 16 bits, so 70000 becomes 4464; for Byte the low 8 bits remain
        // and 300 becomes 44.
        return smallInt(static_cast<std::int16_t>(value));
    case Kind::Byte:
        return byte(static_cast<std::uint8_t>(value));
    default:
        return integer(value);
    }
}

SettingValue SettingValue::withDouble(double value) const
{
    switch (m_kind) {
    case Kind::Single:
        // Goes through toSingle() because a double may lie outside the range of float.
        return single(toSingle(value));
    case Kind::DateTime:
        return dateTime(value);
    default:
        return doublePrecision(value);
    }
}

} // namespace kinora
