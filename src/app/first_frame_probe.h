#pragma once

#include <functional>

class QQuickWindow;

// For the start-up benchmark: with GLYPHWICK_BENCH_FIRST_FRAME set, prints "first-frame" on
// stdout after the first frame of `window` drawn once `shown()` holds (the program: once the
// cards are in), then quits. Does nothing otherwise.
void quitAfterFirstFrameIfAsked(QQuickWindow *window, std::function<bool()> shown = {});
