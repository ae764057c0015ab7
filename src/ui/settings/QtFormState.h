#pragma once

#include "settings/FormState.h"

#include <QString>

#include <cstdint>

class QColor;
class QWidget;

namespace kinora {

// The window-state interface over a real window: a top-level window or a child window of a
// multiple-document area (its frame inside the area). Positions and sizes are those of the outer
// frame. Colours are colour references (0x00BBGGRR) or, with the top bit set, a system colour
// index; "Color" and "Brush Color" are the window's background, "Font Color" its text colour.
class QtFormState : public FormStateWindow
{
public:
    // `window` is the widget whose geometry is stored (for a document window the sub-window that
    // frames it), `content` the one whose colours and font are stored (often the same widget).
    // `background`, when given, is the widget whose background "Color" and "Brush Color" are in
    // place of the content's: for the main frame its document area (a QMdiArea, whose background
    // brush is meant), so that its bars keep their own colours.
    QtFormState(QWidget &window, QWidget &content, const QString &className,
                QWidget *background = nullptr);

    QString formClassName() const override { return m_className; }
    std::int32_t formProperty(FormProperty property) const override;
    void setFormProperty(FormProperty property, std::int32_t value) override;
    QString fontName() const override;
    void setFontName(const QString &name) override;

    // Colour reference of a colour, and the colour of a reference or system colour index.
    static std::int32_t colourCode(const QColor &colour);
    static QColor colourFromCode(std::int32_t code);

    // A dynamic property of a top-level window whose outer size was restored before it was
    // shown: the QSize it should have once its frame is known (see applyPendingOuterSize()).
    static constexpr const char *PendingOuterSizeProperty = "kinoraPendingOuterSize";
    // Gives such a window its outer size, once the platform reports a frame and the window is in
    // the normal state (a maximised window gets it when restored); true when done.
    static bool applyPendingOuterSize(QWidget &window);

    // Remembers the colour reference or system colour index a window's background was given,
    // so that the stored value is that code and not the colour it happens to have on this
    // desktop (setFormProperty() calls it too).
    static void setColourCode(QWidget &widget, std::int32_t code);

    // The system colour index of the button shadow, the frame's designed background.
    static constexpr std::int32_t SystemButtonShadow = static_cast<std::int32_t>(0x80000010u);

private:
    QWidget &m_window;
    QWidget &m_content;
    QWidget &m_background;
    QString m_className;
};

} // namespace kinora
