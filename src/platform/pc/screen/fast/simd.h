#pragma once
// Whether the display's drawing takes SSE2's 128-bit operations (every x86-64 build, and the web
// build, where -msse2 turns them into WebAssembly's) or its portable code. A build with
// ZOOMRATH_PORTABLE_DRAWING takes the portable code on any machine, so that the suite holds it
// to the same tests: tools/test.sh builds its sanitizer suite so.
#if defined(__SSE2__) && !defined(ZOOMRATH_PORTABLE_DRAWING)
#define ZOOMRATH_SSE2 1
#include <emmintrin.h>
#else
#define ZOOMRATH_SSE2 0
#endif
