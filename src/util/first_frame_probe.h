#pragma once

class QQuickWindow;

// For the start-up benchmark: with GLYPHWICK_BENCH_FIRST_FRAME set, prints "first-frame" on
// stdout when `window` has shown its first frame, then quits. Does nothing otherwise.
void quitAfterFirstFrameIfAsked(QQuickWindow *window);
