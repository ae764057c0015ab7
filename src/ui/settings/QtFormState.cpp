/*
 * Translates between a live window and the plain integers and font name in which its state is
 * stored. Geometry is read from and written to one widget, font and text colour another, and the
 * background possibly a third. Colours set by code are also remembered as dynamic properties on
 * the widgets, and reading prefers those over the palette. A top-level window sized before it has
 * a frame gets its wanted outer size noted as a property, and applyPendingOuterSize() has to be
 * called later to finish the job.
 */
#include "ui/settings/QtFormState.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QMdiArea>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace kinora {

namespace {

// Stored system colour indexes remembered on the widget, so that a window designed in a system
// colour stores the index, not the colour it happens to have on this desktop.
const char *const ColourCodeProperty = "kinoraColourCode";
const char *const FontColourCodeProperty = "kinoraFontColourCode";

// A child's geometry() already is its outer rectangle, in its parent's coordinates; only a
// top-level window has a platform frame outside it.
QRect outerGeometry(const QWidget &w)
{
    return w.isWindow() ? w.frameGeometry() : w.geometry();
}

// Counterpart of outerGeometry(). A child is placed as asked, while a top-level window is first
// brought onto the available area of the screens.
void setOuterGeometry(QWidget &w, const QRect &outer)
{
    if (!w.isWindow()) {
        w.setGeometry(outer);
        return;
    }
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect reachable = placedOnScreens(outer, screens);
    // The corrected rectangle goes through the same check again, and the window is moved once
    // placedOnScreens() returns its input unchanged.
    if (reachable != outer) {
        setOuterGeometry(w, reachable);
        return;
    }
    // For a top-level window move() places the frame but resize() sets the inside, so the frame's
    // share is taken off. With a frame of 816 x 639 around 800 x 600 the extra is 16 x 39, and an
    // outer size of 1000 x 700 becomes resize(984, 661).
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    w.move(outer.topLeft());
    w.resize(std::max(1, outer.width() - extraW), std::max(1, outer.height() - extraH));
    // Before the window is shown its frame is not known yet: the window corrects its size by
    // the frame once it has one (see PendingOuterSizeProperty).
    if (!w.isVisible() && extraW == 0 && extraH == 0)
        w.setProperty(QtFormState::PendingOuterSizeProperty, outer.size());
}

} // namespace

// The widgets are held by reference and must outlive this object. Without a separate background
// widget the content serves for both, and its palette then carries background and text colour.
QtFormState::QtFormState(QWidget &window, QWidget &content, const QString &className,
                         QWidget *background)
    : m_window(window)
    , m_content(content)
    , m_background(background ? *background : content)
    , m_className(className)
{ }

void QtFormState::setColourCode(QWidget &widget, std::int32_t code)
{
    widget.setProperty(ColourCodeProperty, code);
}

// May be called repeatedly: false means the size is still waiting, true that nothing is left to
// do, which includes a window that never had a size pending.
bool QtFormState::applyPendingOuterSize(QWidget &window)
{
    const QVariant pending = window.property(PendingOuterSizeProperty);
    if (!pending.isValid())
        return true;
    // A maximised, full-screen or minimised window keeps the size for when it is restored: a
    // resize now would take it out of its state (a frame restored maximised would come up at
    // its normal size instead).
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const QSize extra = window.frameGeometry().size() - window.geometry().size();
    // No difference between frame and inside means that no frame is reported yet, so the size
    // stays pending for a later call.
    if (extra.isNull())
        return false;
    const QSize outer = pending.toSize();
    // An invalid QVariant removes the dynamic property. It goes before the resize, so a call made
    // from a resize handler finds nothing pending and does not resize again.
    window.setProperty(PendingOuterSizeProperty, QVariant());
    window.resize(std::max(1, outer.width() - extra.width()),
                  std::max(1, outer.height() - extra.height()));
    return true;
}

std::int32_t QtFormState::colourCode(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    // Red is the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x00563412. The top byte stays
    // zero, so the result cannot be mistaken for a system colour index. Alpha is dropped.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb.red())
                                     | (static_cast<std::uint32_t>(rgb.green()) << 8)
                                     | (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

QColor QtFormState::colourFromCode(std::int32_t code)
{
    const auto value = static_cast<std::uint32_t>(code);
    // The unsigned copy makes the top bit testable and the shifts free of sign extension. With
    // that bit set only the low byte counts: 0x80000010 selects 0x10, the palette's Dark colour.
    // The palette is asked on each call, so the answer follows the current desktop colours.
    if (value & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: // window background
            return palette.color(QPalette::Base);
        case 0x08: // window text
            return palette.color(QPalette::Text);
        case 0x0C: // background of a multiple-document area
        case 0x10: // button shadow
            return palette.color(QPalette::Dark);
        case 0x12: // button text
            return palette.color(QPalette::ButtonText);
        case 0x14: // button highlight
            return palette.color(QPalette::Light);
        case 0x15: // dark shadow
            return palette.color(QPalette::Shadow);
        default: // button face and everything else
            return palette.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

std::int32_t QtFormState::formProperty(FormProperty property) const
{
    const QRect outer = outerGeometry(m_window);
    const QFont font = m_content.font();
    switch (property) {
    case FormProperty::Top:
        return outer.y();
    case FormProperty::Left:
        return outer.x();
    case FormProperty::Height:
        return outer.height();
    case FormProperty::Width:
        return outer.width();
    case FormProperty::WindowState: {
        const Qt::WindowStates state = m_window.windowState();
        // Minimised is tested first because a window can carry both flags, and it then counts as
        // minimised.
        if (state & Qt::WindowMinimized)
            return WindowStateMinimized;
        if (state & Qt::WindowMaximized)
            return WindowStateMaximized;
        return WindowStateNormal;
    }
    case FormProperty::Colour:
    case FormProperty::BrushColour: {
        // The code given earlier wins over the colour on screen; reading the palette first would
        // turn a system index into a fixed colour at the next save.
        const QVariant code = m_background.property(ColourCodeProperty);
        if (code.isValid())
            return code.toInt();
        // A QMdiArea paints its background with its own brush, so its palette would give the wrong
        // colour.
        if (const auto *area = qobject_cast<const QMdiArea *>(&m_background))
            return colourCode(area->background().color());
        return colourCode(m_background.palette().color(m_background.backgroundRole()));
    }
    case FormProperty::FontColour: {
        const QVariant code = m_content.property(FontColourCodeProperty);
        return code.isValid() ? code.toInt()
                              : colourCode(m_content.palette().color(m_content.foregroundRole()));
    }
    case FormProperty::FontSize:
        // A font sized in pixels reports -1 for both point sizes and is stored as 8.
        return font.pointSize() > 0 ? font.pointSize()
                                    : qRound(font.pointSizeF() > 0 ? font.pointSizeF() : 8.0);
    case FormProperty::FontStyle:
        // One bit for each style: bold and underlined give 1 | 4 = 5. setFormProperty() takes the
        // same bits apart.
        return (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
            | (font.strikeOut() ? 8 : 0);
    case FormProperty::FontPitch:
        return font.fixedPitch() ? 2 : 0;
    }
    return 0;
}

// Geometry cases change one value of the current outer rectangle and keep the others, so the four
// can be set one by one. On a hidden window without a frame each call renews the pending size:
// height 400, then width 600, leaves 600 x 400 pending. Sizes of zero or less are ignored.
void QtFormState::setFormProperty(FormProperty property, std::int32_t value)
{
    QRect outer = outerGeometry(m_window);
    QFont font = m_content.font();
    switch (property) {
    case FormProperty::Top:
        outer.moveTop(value);
        setOuterGeometry(m_window, outer);
        return;
    case FormProperty::Left:
        outer.moveLeft(value);
        setOuterGeometry(m_window, outer);
        return;
    case FormProperty::Height:
        if (value > 0) {
            outer.setHeight(value);
            setOuterGeometry(m_window, outer);
        }
        return;
    case FormProperty::Width:
        if (value > 0) {
            outer.setWidth(value);
            setOuterGeometry(m_window, outer);
        }
        return;
    case FormProperty::WindowState: {
        // Only these two flags are cleared, so others such as full screen survive. A value that is
        // neither minimised nor maximised gives the normal state.
        Qt::WindowStates state
            = m_window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (value == WindowStateMinimized)
            state |= Qt::WindowMinimized;
        else if (value == WindowStateMaximized)
            state |= Qt::WindowMaximized;
        m_window.setWindowState(state);
        return;
    }
    case FormProperty::Colour:
    case FormProperty::BrushColour: {
        if (auto *area = qobject_cast<QMdiArea *>(&m_background)) {
            area->setBackground(colourFromCode(value));
        } else {
            QPalette palette = m_background.palette();
            palette.setColor(m_background.backgroundRole(), colourFromCode(value));
            m_background.setPalette(palette);
        }
        // Kept beside the painted colour so that formProperty() returns exactly this value.
        setColourCode(m_background, value);
        return;
    }
    case FormProperty::FontColour: {
        QPalette palette = m_content.palette();
        palette.setColor(m_content.foregroundRole(), colourFromCode(value));
        m_content.setPalette(palette);
        // The text colour has a property of its own; setColourCode() would overwrite the
        // background's code when both are on one widget.
        m_content.setProperty(FontColourCodeProperty, value);
        return;
    }
    case FormProperty::FontSize:
        if (value > 0) {
            font.setPointSize(value);
            m_content.setFont(font);
        }
        return;
    case FormProperty::FontStyle:
        font.setBold(value & 1);
        font.setItalic(value & 2);
        font.setUnderline(value & 4);
        font.setStrikeOut(value & 8);
        m_content.setFont(font);
        return;
    case FormProperty::FontPitch:
        // Only 2 asks for a fixed pitch; other values clear it.
        font.setFixedPitch(value == 2);
        m_content.setFont(font);
        return;
    }
}

QString QtFormState::fontName() const
{
    return m_content.font().family();
}

void QtFormState::setFontName(const QString &name)
{
    // An empty name keeps the present family; otherwise size and style stay, as only the family of
    // the copied font changes.
    if (name.isEmpty())
        return;
    QFont font = m_content.font();
    font.setFamily(name);
    m_content.setFont(font);
}

} // namespace kinora
