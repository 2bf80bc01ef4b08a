#pragma once
// The program's calls into the browser: each is a method of `pageHost` in page_host.js, which
// runs in the page's script beside the program. Only `sleep` and `halt` suspend the program
// (Asyncify); web/web.cmake lists them, and every function that can be on the stack meanwhile.

namespace host::pageHost {

// Hands the page the back end (for its calls into it, page_exports.cpp) and the buffer a key's
// KeyboardEvent.code is written into; the page starts listening for keys and for its size.
void start(void* backend, char* codeBuffer, int codeBufferSize);
// Milliseconds of the page's clock (performance.now()).
double now();
// Suspends the program for `milliseconds` (until woken when negative), or until a key or a
// button comes when `wakeOnInput`.
void sleep(double milliseconds, bool wakeOnInput);
// Suspends the program for good: the page has ended it.
[[noreturn]] void halt();
// Draws the 320 x 200 picture, bytes R, G, B, A for every pixel in memory order.
void draw(const void* rgba);
// Lays the picture out in the page's frame, in device pixels, enlarged by whole multiples.
void layout(int x, int y, int width, int height, int multipleX, int multipleY);
// The program waits for input, `paused` at a game's pause key (the page shows it paused).
void idle(bool paused);
// Buttons held on the controllers, one bit per index of the standard layout.
int gamepadButtons();
// Whether a controller has shown itself, from when on the controllers are looked at every tick.
bool gamepadsPolled();
// A retrace has returned (the page counts them when measuring).
void retraced();
// Offers the program's file at `path` as a download called `name`, and removes it.
void offer(const char* path, const char* name, const char* type);
void showMessage(const char* text);
// A game starts; a game that started at refresh `start` has ended, `outcome` a GameOutcome
// (backend.h), with `score` after `frames` frames. The page may ask for the recording meanwhile.
void gameStarted();
void gameEnded(double start, int outcome, int score, int frames);
// The refresh a seek has reached holds pixels it left undrawn: the page is to play the replay
// again from its start, seeking to `refresh` with every picture drawn. False when it cannot
// (the program then goes on); else the page reloads and the program is halted.
bool seekDrawn(double refresh);
// The program has ended with `status`.
void ended(int status);

}  // namespace host::pageHost
