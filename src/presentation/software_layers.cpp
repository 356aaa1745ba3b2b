#include "presentation/software_layers.h"

#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGTextureProvider>

namespace {
const char keptCurrentProperty[] = "glyphwickImageKeptCurrent";

// The item that draws `item` through its layer: a sibling made for it as the layer turns on.
QQuickItem *layerImageOf(QQuickItem *item)
{
    QQuickItem *parent = item->parentItem();
    if (!parent)
        return nullptr;
    for (QQuickItem *sibling : parent->childItems()) {
        if (sibling != item && sibling->inherits("QQuickShaderEffectSource")
            && qvariant_cast<QQuickItem *>(sibling->property("sourceItem")) == item)
            return sibling;
    }
    return nullptr;
}
} // namespace

SoftwareLayers &SoftwareLayers::instance()
{
    static SoftwareLayers s;
    return s;
}

SoftwareLayers *SoftwareLayers::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool SoftwareLayers::drawnBySoftware(const QQuickItem *item)
{
    const QQuickWindow *window = item ? item->window() : nullptr;
    const QSGRendererInterface *renderer = window ? window->rendererInterface() : nullptr;
    return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
}

void SoftwareLayers::keepDrawn(QQuickItem *item)
{
    if (!item)
        return;
    if (!item->window()) {
        connect(
            item, &QQuickItem::windowChanged, item, [this, item] { keepDrawn(item); },
            Qt::SingleShotConnection);
        return;
    }
    if (!drawnBySoftware(item))
        return;
    // Written as QML would write it, so that the style's binding goes and cannot turn the layer
    // back on when the control is enabled again.
    if (auto *layer = qvariant_cast<QObject *>(item->property("layer")))
        QQmlProperty::write(layer, QStringLiteral("enabled"), false);
}

void SoftwareLayers::keepImageCurrent(QQuickItem *item)
{
    if (!item || !item->window() || !drawnBySoftware(item))
        return;
    // Looked for at the next synchronization: a layer turned on while its item is being built
    // makes its image item only once the item is complete. The texture provider answers only
    // on the window's render thread, which synchronizes with the window's thread waiting.
    QPointer<QQuickItem> layered(item);
    connect(
        item->window(), &QQuickWindow::beforeSynchronizing, item,
        [layered] {
            QQuickItem *image = layered ? layerImageOf(layered) : nullptr;
            if (!image || image->property(keptCurrentProperty).toBool())
                return;
            if (QSGTextureProvider *provider = image->textureProvider()) {
                image->setProperty(keptCurrentProperty, true);
                // Queued: synchronized in the next frame, after this one has drawn the image.
                connect(provider, &QSGTextureProvider::textureChanged, image, &QQuickItem::update,
                    Qt::QueuedConnection);
            }
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}
