#pragma once

#include <QDir>
#include <QString>

#include <stdexcept>
#include <string>

namespace kinora {

// The error every failing step throws. what() is the message the user sees (the user interface
// appends a full stop); it is UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string &message)
        : std::runtime_error(message)
    { }
    explicit Error(const char *message)
        : std::runtime_error(message)
    { }
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString())
    { }

    QString message() const { return QString::fromUtf8(what()); }

    // A file error: the path as the user's system writes it and the operating system's reason.
    static Error file(const QString &path, const QString &reason)
    {
        return Error(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    }
};

// The message of every access to a list position that does not exist.
inline constexpr const char *ListIndexOutOfBounds = "List index out of bounds";

} // namespace kinora
