#pragma once

#include <QStringList>

namespace kinora {

class KinoraContext;

// Makes the resources of the user interface (pictures) available; a static library needs this.
void initKinoraResources();

// Creates the dialogs that live for the whole run, once each and in order, after the frame:
// export, information, colour, About, transform values and mirror.
void createSharedWindows(KinoraContext &context);

// The program: splash, application title, main frame (which opens the file named first in
// `arguments`, if any), shared windows, then the message loop until the frame closes.
int runKinora(int &argc, char **argv);

} // namespace kinora
