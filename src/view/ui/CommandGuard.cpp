/*
 * Runs a window's command and turns exceptions derived from std::exception, and Error, into an
 * error box, so the caller only has to look at a bool.
 */
#include "view/ui/CommandGuard.h"

#include "common/Error.h"
#include "view/ui/UserPrompt.h"

#include <new>

namespace kinora {

// The full stop is added here, so messages are passed without one.
void ShowError(UserPrompt &prompt, QWidget *parent, const QString &message)
{
    prompt.Message(parent, QStringLiteral("Kinora"), message + QLatin1Char('.'),
                   MessageIcon::Error, MessageButtons::Ok);
}

bool RunCommand(UserPrompt &prompt, QWidget *parent, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const Error &error) {
        ShowError(prompt, parent, error.message());
    } catch (const std::bad_alloc &) {
        ShowError(prompt, parent, QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        ShowError(prompt, parent, QString::fromUtf8(error.what()));
    }
    return false;
}

} // namespace kinora
