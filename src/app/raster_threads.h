#pragma once

class QQuickWindow;

// Qt's raster engine splits every fill and blend of more than some 64 lines into pieces run
// on the global thread pool, and waits for them. Where the software renderer draws the window,
// each frame of a scroll fills the list's whole area again: at 1280x1000 waking the pool's
// threads and waiting for them cost more than the painting itself, some 30 % of the scroll's
// CPU. The pool then runs one thread; the program's own work has pools of its own.
namespace RasterThreads {

void limitForSoftwareRenderer(const QQuickWindow *window);

} // namespace RasterThreads
