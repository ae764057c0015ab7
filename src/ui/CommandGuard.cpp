/*
 * Turns exceptions from a user command into an error box and a false result, so that a failed
 * command does not end the program.
 */
#include "ui/CommandGuard.h"

#include "common/Error.h"
#include "ui/UserPrompt.h"

#include <new>

namespace kinora {

void showError(UserPrompt &prompt, QWidget *parent, const QString &message)
{
    prompt.message(parent, QStringLiteral("Kinora"), message + QLatin1Char('.'), MessageIcon::Error,
                   MessageButtons::Ok);
}

bool runCommand(UserPrompt &prompt, QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const Error &error) {
        showError(prompt, parent, error.message());
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so this handler must precede the general one to
        // give its own text.
        showError(prompt, parent, QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        showError(prompt, parent, QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace kinora
