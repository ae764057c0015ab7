#include "settings/SettingValue.h"

#include <cmath>
#include <limits>

namespace kinora {

namespace {

// Single precision of a double; beyond its range infinity of the same sign (the plain
// conversion leaves that undefined).
float ToSingle(double value)
{
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

SettingValue SettingValue::Null()
{
    return SettingValue(Kind::Null);
}

SettingValue SettingValue::Integer(std::int32_t value)
{
    SettingValue v(Kind::Integer);
    v.integer_ = value;
    return v;
}

SettingValue SettingValue::SmallInt(std::int16_t value)
{
    SettingValue v(Kind::SmallInt);
    v.integer_ = value;
    return v;
}

SettingValue SettingValue::Byte(std::uint8_t value)
{
    SettingValue v(Kind::Byte);
    v.integer_ = value;
    return v;
}

SettingValue SettingValue::Single(float value)
{
    SettingValue v(Kind::Single);
    v.real_ = value;
    return v;
}

SettingValue SettingValue::Double(double value)
{
    SettingValue v(Kind::Double);
    v.real_ = value;
    return v;
}

SettingValue SettingValue::Currency(std::int64_t tenThousandths)
{
    SettingValue v(Kind::Currency);
    v.integer_ = tenThousandths;
    return v;
}

SettingValue SettingValue::DateTime(double days)
{
    SettingValue v(Kind::DateTime);
    v.real_ = days;
    return v;
}

SettingValue SettingValue::Boolean(bool value)
{
    SettingValue v(Kind::Boolean);
    v.integer_ = value ? 1 : 0;
    return v;
}

SettingValue SettingValue::String(const QString &value)
{
    SettingValue v(Kind::String);
    v.text_ = value;
    return v;
}

bool SettingValue::isIntegerKind() const
{
    return kind_ == Kind::Integer || kind_ == Kind::SmallInt || kind_ == Kind::Byte;
}

bool SettingValue::isFloatKind() const
{
    return kind_ == Kind::Single || kind_ == Kind::Double || kind_ == Kind::DateTime;
}

std::int32_t SettingValue::toInt() const
{
    return isIntegerKind() || kind_ == Kind::Boolean ? static_cast<std::int32_t>(integer_) : 0;
}

double SettingValue::toDouble() const
{
    return isFloatKind() ? real_ : 0.0;
}

std::int64_t SettingValue::currencyValue() const
{
    return kind_ == Kind::Currency ? integer_ : 0;
}

bool SettingValue::toBool() const
{
    return kind_ == Kind::Boolean && integer_ != 0;
}

SettingValue SettingValue::withInt(std::int32_t value) const
{
    switch (kind_) {
    case Kind::SmallInt:
        return SmallInt(static_cast<std::int16_t>(value));
    case Kind::Byte:
        return Byte(static_cast<std::uint8_t>(value));
    default:
        return Integer(value);
    }
}

SettingValue SettingValue::withDouble(double value) const
{
    switch (kind_) {
    case Kind::Single:
        return Single(ToSingle(value));
    case Kind::DateTime:
        return DateTime(value);
    default:
        return Double(value);
    }
}

} // namespace kinora
