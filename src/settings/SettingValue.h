#pragma once

#include <QString>

#include <cstdint>

namespace kinora {

// A tagged value moved between the program and one registry value. Its kind decides how it is
// stored, and on reading which stored type is expected:
//
//   Integer, SmallInt, Byte      REG_DWORD, the 32-bit value
//   Single, Double, DateTime     REG_BINARY, 8 bytes: IEEE 754 binary64, little-endian
//   Currency                     REG_BINARY, 8 bytes: value × 10000, signed 64-bit little-endian
//   Boolean                      REG_DWORD, 1 or 0 (any value but 0 reads as true)
//   String                       REG_SZ (REG_EXPAND_SZ is read too, unexpanded)
//   Empty, Null                  nothing is stored, nothing is read
class SettingValue
{
public:
    enum class Kind {
        Empty,
        Null,
        Integer,
        SmallInt,
        Byte,
        Single,
        Double,
        Currency,
        DateTime,
        Boolean,
        String,
    };

    SettingValue() = default; // Empty

    static SettingValue null();
    static SettingValue integer(std::int32_t value);
    static SettingValue smallInt(std::int16_t value);
    static SettingValue byte(std::uint8_t value);
    static SettingValue single(float value);
    static SettingValue doublePrecision(double value);
    // A fixed-point amount given in ten-thousandths (12.3456 is 123456).
    static SettingValue currency(std::int64_t tenThousandths);
    // Days since 30 December 1899, the fraction being the time of day.
    static SettingValue dateTime(double days);
    static SettingValue boolean(bool value);
    static SettingValue string(const QString &value);

    Kind kind() const { return m_kind; }
    bool isIntegerKind() const;
    bool isFloatKind() const;

    // Integer, SmallInt, Byte: the number; Boolean: 1 or 0; other kinds: 0.
    std::int32_t toInt() const;
    // Single, Double, DateTime: the number; other kinds: 0.
    double toDouble() const;
    // Currency: the amount in ten-thousandths; other kinds: 0.
    std::int64_t currencyValue() const;
    // Boolean: the flag; other kinds: false.
    bool toBool() const;
    // String: the text; other kinds: empty.
    const QString &toString() const { return m_text; }

    // The same kind holding another number (wrapped to the width of the integer kinds, rounded
    // to single precision for Single).
    SettingValue withInt(std::int32_t value) const;
    SettingValue withDouble(double value) const;

    friend bool operator==(const SettingValue &, const SettingValue &) = default;

private:
    SettingValue(Kind kind)
        : m_kind(kind)
    { }

    Kind m_kind = Kind::Empty;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    QString m_text;
};

} // namespace kinora
