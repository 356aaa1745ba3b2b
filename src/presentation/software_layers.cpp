#include "presentation/software_layers.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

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
