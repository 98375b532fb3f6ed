// The terminal modes the renderer draws in, and the ones a terminal is given back in.
//
// A program that crashed may leave a terminal with a scroll region, insert mode, a hidden
// cursor, origin mode, autowrap off or the line-drawing character set; every one of them would
// put the picture in the wrong place or in the wrong glyphs.
#pragma once

namespace umova::terminal {

// Sent before a picture is drawn afresh (at the first frame, after a return from suspension,
// a resize or a mode change): no margins, absolute cursor positions, characters replace
// rather than insert, autowrap on, the cursor shown, ASCII in G0 and G0 in use. The margins
// and origin mode home the cursor, so nothing is drawn before this.
inline constexpr char kDrawingModes[] =
    "\x1b[?6l\x1b[r\x1b[4l\x1b[?7h\x1b[?25h\x1b(B\x0f";

// Sent when the terminal is given back, wherever the program stopped: the default colours and
// the modes a shell expects, the cursor kept where it stands (saved around the margins'
// reset, which homes it).
inline constexpr char kUsableModes[] =
    "\x1b[0m\x1b" "7\x1b[r\x1b" "8\x1b[4l\x1b[?7h\x1b[?25h\x1b(B\x0f";

// Moves the cursor to the start of the next row, scrolling at the bottom (NEL): unlike CR and
// LF, no setting of the tty's output processing changes what it does.
inline constexpr char kNextLine[] = "\x1b" "E";

}  // namespace umova::terminal
