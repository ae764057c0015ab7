#include "app/RecoveryKeeper.h"

#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/RecoveryDialog.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <algorithm>

namespace kinora {

namespace {

const char *const RecoveryKey = "Software\\Kinora\\Recovery";

} // namespace

RecoveryKeeper::RecoveryKeeper(MainWindow &frame, KinoraContext &context)
    : m_frame(frame)
    , m_context(context)
{
    m_interval = readSetting(context.hive(), 0, QLatin1String(RecoveryKey),
                             QStringLiteral("Interval"), SettingValue::integer(DefaultInterval))
                     .toInt();
    m_store = std::make_unique<RecoveryStore>(context.recoveryFolder());
    connect(&m_timer, &QTimer::timeout, this, &RecoveryKeeper::writeCopies);
    setInterval(m_interval);
}

void RecoveryKeeper::setInterval(int seconds)
{
    m_interval = std::max(seconds, 0);
    m_timer.stop();
    if (m_interval > 0) {
        // At most a day: QTimer counts in milliseconds in an int.
        m_timer.start(std::min(m_interval, 86400) * 1000);
    }
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::watch(DocumentWindow &window)
{
    const int slot = m_nextSlot++;
    m_watched[slot].window = &window;
    DocumentModel &model = window.model();
    // The copy holds the vertices and nothing else of the window.
    connect(&model, &DocumentModel::verticesChanged, this, [this, slot] {
        if (auto it = m_watched.find(slot); it != m_watched.end())
            it->second.changed = true;
    });
    // Saved, or undone back to the saved state: the copy has nothing left to keep.
    connect(&model, &DocumentModel::modifiedChanged, this, [this, slot](bool modified) {
        auto it = m_watched.find(slot);
        if (!modified && it != m_watched.end() && it->second.copied) {
            m_store->remove(slot);
            it->second.copied = false;
        }
    });
    // Closed, saved or not: a window closed without saving was the user's choice to discard.
    connect(&window, &QObject::destroyed, this, [this, slot] { forget(slot); });
}

void RecoveryKeeper::forget(int slot)
{
    m_store->remove(slot);
    m_watched.erase(slot);
}

void RecoveryKeeper::writeCopies()
{
    m_store->touchLock();
    for (auto &entry : m_watched) {
        const int slot = entry.first;
        Watched &watched = entry.second;
        DocumentWindow *window = watched.window;
        if (!window || window->isClosing())
            continue;
        const PathDocument &document = window->document();
        if (!window->model().isModified()) {
            if (watched.copied) {
                m_store->remove(slot);
                watched.copied = false;
            }
            continue;
        }
        if (watched.copied && !watched.changed)
            continue;
        const bool written = runCommand(m_context.prompt(), window, [&] {
            m_store->write(slot, document, window->windowTitle(), window->fileNameIsSource());
        });
        if (written) {
            watched.copied = true;
            watched.changed = false;
        }
    }
}

void RecoveryKeeper::removeAll()
{
    m_store->removeAll();
    for (auto &entry : m_watched)
        entry.second.copied = false;
}

void RecoveryKeeper::offerRecovery()
{
    // A run of another host is alive while it touches its lock every interval; a minute more
    // allows for a tick that runs late.
    const qint64 otherHostStaleMs = (qint64(std::max(m_interval, 0)) + 60) * 1000;
    const std::vector<RecoveryCopy> copies = m_store->claimOrphans(otherHostStaleMs);
    if (copies.empty()) {
        m_store->releaseOrphans();
        return;
    }
    RecoveryDialog dialog(copies, &m_frame);
    const int choice = m_context.prompt().execDialog(dialog);
    switch (choice) {
    case RecoveryDialog::Recover:
        for (const RecoveryCopy &copy : copies) {
            // A damaged copy stays where it is: only the user removes it, with Discard.
            if (copy.damaged)
                continue;
            PathDocument document;
            const bool read
                = runCommand(m_context.prompt(), &m_frame, [&] { document = m_store->read(copy); });
            if (!read)
                continue;
            // A copy whose description is lost is recovered as a new document.
            document.fileName
                = copy.fileName.isEmpty() ? QString::fromLatin1(UntitledFileName) : copy.fileName;
            // Read as a native file is read, the last vertex selected.
            const int current = document.count() - 1;
            DocumentWindow *window = m_frame.openInNewWindow(std::move(document), current);
            window->setFileNameIsSource(copy.fileNameIsSource);
            window->showFileName();
            // The recovered document differs from its file until it is saved. Its copy becomes
            // the window's own, so that it stays until the document is saved, discarded or
            // copied again; one that cannot be moved stays where it was, for the next start.
            window->model().setModified(true);
            for (auto &[slot, watched] : m_watched) {
                if (watched.window != window)
                    continue;
                if (runCommand(m_context.prompt(), &m_frame,
                               [&, slot = slot] { m_store->adopt(copy, slot); })) {
                    watched.copied = true;
                    watched.changed = true;
                }
            }
        }
        break;
    case RecoveryDialog::Discard:
        for (const RecoveryCopy &copy : copies)
            m_store->discard(copy);
        break;
    default:
        break;
    }
    m_store->releaseOrphans();
}

} // namespace kinora
