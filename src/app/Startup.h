#pragma once

#include <QStringList>

class QWidget;

namespace kinora {

class KinoraContext;
class QtUserPrompt;

// Makes the resources of the user interface (pictures) available; a static library needs this.
void initKinoraResources();

// Creates the dialogs that live for the whole run, once each and in order, after the frame:
// export, information, colour, About, transform values and mirror.
void createSharedWindows(KinoraContext &context);

// The splash stays above every window: it is hidden before the prompt shows any window of its
// own, so that a question at start-up (the first colour scheme, the import of a script given to
// the program, an error) is never covered by it.
void hideBeforeDialogs(QWidget &splash, QtUserPrompt &prompt);

// The program: "--help" and "--version" answered and done; else splash, application title, main
// frame (which opens each file named in `arguments`), shared windows, then the message loop until
// the frame closes.
int runKinora(int &argc, char **argv);

} // namespace kinora
