/*
 * Caps the global thread pool at one thread for a software-drawn window; a null window changes
 * nothing.
 */
#include "app/raster_threads.h"

#include "presentation/software_layers.h"

#include <QQuickWindow>
#include <QThreadPool>

void RasterThreads::limitForSoftwareRenderer(const QQuickWindow *window)
{
    if (window && SoftwareLayers::drawnBySoftware(window->contentItem()))
        QThreadPool::globalInstance()->setMaxThreadCount(1);
}
