#pragma once

class QQuickWindow;

// For the real-window scroll benchmark: with GLYPHWICK_BENCH_FRAME_LOG naming a file, writes
// one line for each frame of `window`: when its update request came and when it was out, in
// milliseconds since the epoch. Does nothing otherwise.
void logFramesIfAsked(QQuickWindow *window);
