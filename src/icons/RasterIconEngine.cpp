// Icons on builds without Qt SVG. The code names its icons by their SVG resources
// (":/kinora/new.svg") on every build; here an icon engine for ".svg" names draws them from the
// PNGs that the build rasterised from those SVGs (":/kinora/raster/new/16.png", ".../32.png"
// and so on), the best of them for each size and device pixel ratio asked for.

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QPainter>
#include <QtPlugin>

namespace {

class RasterIconEngine final : public QIconEngine
{
public:
    RasterIconEngine() = default;
    explicit RasterIconEngine(const QIcon &icon)
        : m_icon(icon)
    { }

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        const QFileInfo svg(fileName);
        const QDir raster(svg.path() + QStringLiteral("/raster/") + svg.completeBaseName());
        const auto pngs = raster.entryInfoList({QStringLiteral("*.png")}, QDir::Files);
        for (const QFileInfo &png : pngs)
            m_icon.addFile(png.filePath(), size, mode, state);
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        m_icon.addPixmap(pixmap, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    // Both take the size in device pixels; the caller sets the pixmap's pixel ratio.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal /*scale*/) override
    {
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.availableSizes(mode, state);
    }

    QString key() const override { return QStringLiteral("KinoraRasterIcon"); }
    QIconEngine *clone() const override { return new RasterIconEngine(m_icon); }
    bool isNull() override { return m_icon.isNull(); }

private:
    QIcon m_icon;
};

class RasterIconPlugin final : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "RasterIconEngine.json")

public:
    QIconEngine *create(const QString &fileName) override
    {
        auto *engine = new RasterIconEngine;
        if (!fileName.isEmpty())
            engine->addFile(fileName, QSize(), QIcon::Normal, QIcon::Off);
        return engine;
    }
};

} // namespace

#include "RasterIconEngine.moc"

Q_IMPORT_PLUGIN(RasterIconPlugin)
