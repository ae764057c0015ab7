#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kinora {

class UserPrompt;

// Runs one user command. A kinora::Error (or any other exception) that ends it is shown as its
// message with a full stop appended, in an error box captioned "Kinora" with an OK button.
// Returns true when the command ran to its end.
bool runCommand(UserPrompt &prompt, QWidget *parent, const std::function<void()> &command);

// The error box itself, for an error caught elsewhere.
void showError(UserPrompt &prompt, QWidget *parent, const QString &message);

} // namespace kinora
