#pragma once

#include <QString>

namespace kinora {

// The panels of the frame's status bar, left to right: the pointer's world X and Z, and the
// message panel.
enum class StatusPanel { X, Z, Message };
inline constexpr int StatusPanelCount = 3;

class StatusPanels
{
public:
    virtual ~StatusPanels() = default;
    virtual QString panelText(StatusPanel panel) const = 0;
    virtual void setPanelText(StatusPanel panel, const QString &text) = 0;
};

} // namespace kinora
