// The web page behind the browser build: what the program calls of it. The page's side is
// JavaScript (page_library.js, over the page's own object, page/page.js); it holds the
// terminal that shows the screen, the queue of key events and the run's output.
#pragma once

#include <cstdint>

namespace umova::browser {

extern "C" {

// The PC screen the page asks for: the video mode, its shape, whether the adapter tells its
// row count (an EGA or VGA does), and the attribute its cells hold when the program starts.
void umova_page_screen(int* mode, int* columns, int* rows, int* adapterReportsRows,
                       int* attribute);

// Terminal output for the page's screen: escape sequences and UTF-8 text (BEL rings the
// page's bell).
void umova_page_show(const char* bytes, int count);
// The page's screen takes a new shape.
void umova_page_resize(int columns, int rows);

// What the program writes to its standard output (1) or standard error (2).
void umova_page_output(int fd, const std::uint8_t* bytes, int count);

// Waits until a key event is waiting (at once when one is); the program sleeps meanwhile and
// the page goes on.
void umova_page_wait_for_keys();
// Takes the first waiting key event: its key and code (UTF-8, cut to the capacities) and its
// modifiers (the bits of key_events.h); -1 when none is waiting.
int umova_page_take_key(char* key, int keyCapacity, char* code, int codeCapacity);

}  // extern "C"

}  // namespace umova::browser
