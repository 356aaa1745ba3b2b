#include "presentation/software_layers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGTextureProvider>

namespace {
const char keptCurrentProperty[] = "glyphwickImageKeptCurrent";
const char ripplesWatchedProperty[] = "glyphwickRipplesKeptInPlace";
const char rippleLaidProperty[] = "glyphwickRippleLaid";
const char pointerProperty[] = "glyphwickPointer"; // the window's, in its scene

bool isRipple(const QQuickItem *item)
{
    return item->inherits("QQuickMaterialRipple");
}

// True when `item` has no window yet: `then` runs once it has one.
template <typename Then> bool waitForWindow(QQuickItem *item, Then then)
{
    if (item->window())
        return false;
    QObject::connect(item, &QQuickItem::windowChanged, item, then, Qt::SingleShotConnection);
    return true;
}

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
    if (!item || waitForWindow(item, [this, item] { keepDrawn(item); }))
        return;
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

void SoftwareLayers::keepRipplesInPlace(QQuickItem *item)
{
    if (!item || waitForWindow(item, [this, item] { keepRipplesInPlace(item); }))
        return;
    QQuickWindow *window = item->window();
    if (!drawnBySoftware(item) || window->property(ripplesWatchedProperty).toBool())
        return;
    window->setProperty(ripplesWatchedProperty, true);
    window->installEventFilter(this);
    // Where the pointer rests before it first moves: a window opened under it.
    const QPoint cursor = window->mapFromGlobal(QCursor::pos());
    if (QRect(QPoint(0, 0), window->size()).contains(cursor))
        window->setProperty(pointerProperty, QPointF(cursor));
    // Each frame, once the pointer's hover has reached the items (also those that moved under
    // a resting pointer) and before their nodes are made.
    connect(window, &QQuickWindow::afterAnimating, this, [this, window] {
        const QVariant pointer = window->property(pointerProperty);
        if (pointer.isValid())
            layRipplesAt(window->contentItem(), pointer.toPointF());
    });
    // A control's visual focus shows its ripple too.
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, window] {
        if (QQuickItem *focused = window->activeFocusItem())
            layRipplesIn(focused, 3);
    });
}

bool SoftwareLayers::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        watched->setProperty(pointerProperty, static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::Enter:
        watched->setProperty(pointerProperty, static_cast<QEnterEvent *>(event)->scenePosition());
        break;
    case QEvent::Leave:
        watched->setProperty(pointerProperty, QVariant());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SoftwareLayers::layRipplesAt(QQuickItem *item, const QPointF &scenePosition)
{
    // Only the items under the pointer: a list's other rows are not walked.
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->contains(child->mapFromScene(scenePosition)))
            continue;
        if (isRipple(child))
            layRipple(child);
        else
            layRipplesAt(child, scenePosition);
    }
}

void SoftwareLayers::layRipplesIn(QQuickItem *item, int depth)
{
    // A control's ripple lies in its background or its indicator, a level or two down.
    for (QQuickItem *child : item->childItems()) {
        if (isRipple(child))
            layRipple(child);
        else if (depth > 1)
            layRipplesIn(child, depth - 1);
    }
}

void SoftwareLayers::layRipple(QQuickItem *ripple)
{
    if (ripple->property(rippleLaidProperty).toBool())
        return;
    auto *layer = qvariant_cast<QObject *>(ripple->property("layer"));
    if (!layer)
        return;
    ripple->setProperty(rippleLaidProperty, true);
    QQmlProperty::write(layer, QStringLiteral("enabled"), true);
    keepImageCurrent(ripple);
}
