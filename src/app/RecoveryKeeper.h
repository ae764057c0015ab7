#pragma once

#include "document/RecoveryStore.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>

namespace kinora {

class DocumentWindow;
class KinoraContext;
class MainWindow;

// Keeps the recovery copies of one run: every `Interval` seconds (the DWORD "Interval" below
// Software\Kinora\Recovery, 120 by default, 0 turns autosave off) each document with unsaved
// changes that changed since its last copy is written to the recovery folder. Never the user's
// own file. A copy goes when its document is saved (or undone to the saved state), when its
// window closes without saving, and at a clean exit.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultInterval = 120; // seconds

    // Throws kinora::Error when the recovery folder cannot be made or locked, or the setting
    // cannot be read.
    RecoveryKeeper(MainWindow &frame, KinoraContext &context);
    ~RecoveryKeeper() override;

    // Seconds between copies; 0 when autosave is off.
    int interval() const { return m_interval; }
    // From now on a copy every `seconds` (at most a day); 0 stops the copies.
    void setInterval(int seconds);
    const RecoveryStore &store() const { return *m_store; }

    // Keeps copies of the window's document from now on.
    void watch(DocumentWindow &window);
    // Writes a copy of each document that changed since its last one (what the timer runs).
    void writeCopies();
    void removeAll();

    // Offers the copies of earlier runs: "Recover Unsaved Paths".
    void offerRecovery();

private:
    struct Watched
    {
        QPointer<DocumentWindow> window;
        bool changed = false; // since its last copy
        bool copied = false;
    };

    void forget(int slot);

    MainWindow &m_frame;
    KinoraContext &m_context;
    std::unique_ptr<RecoveryStore> m_store;
    QTimer m_timer;
    int m_interval = DefaultInterval;
    int m_nextSlot = 1;
    std::map<int, Watched> m_watched;
};

} // namespace kinora
