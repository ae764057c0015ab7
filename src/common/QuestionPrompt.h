#pragma once

#include <QString>

namespace kinora {

// Asks the user a question. The user interface implements it with a modal message box; tests
// answer from a script. Editing logic never opens a window itself.
class QuestionPrompt
{
public:
    virtual ~QuestionPrompt() = default;

    // A message box with the given caption, the buttons Yes and No and no icon. True exactly when
    // the user answered Yes.
    virtual bool askYesNo(const QString &caption, const QString &question) = 0;
};

} // namespace kinora
