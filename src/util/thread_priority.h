#pragma once

// Puts the calling thread at nice 10 (Linux; elsewhere nothing): on a busy two-core machine
// the window's threads come first, while work the interface thread waits for still gets a
// tenth of a core against another busy program. Once per thread is enough.
void lowerThisThreadsPriority();
