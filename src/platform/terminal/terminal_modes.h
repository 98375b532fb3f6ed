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

// Moves the cursor one row down, scrolling at the bottom (NEL): unlike CR and LF, no setting of
// the tty's output processing changes what it does. Some terminals take it as a line feed
// alone, so it is sent from the first column only.
inline constexpr char kNextLine[] = "\x1b" "E";
// To the start of the next row from anywhere in one: the first column (CHA), then NEL.
inline constexpr char kColumnOneNextLine[] = "\x1b[G\x1b" "E";
// The same where the tty's output processing is off, so that the bytes sent are the bytes the
// terminal gets: CR LF, which every terminal reads alike.
inline constexpr char kRawNextLine[] = "\r\n";

// ---- The keyboard's modes -------------------------------------------------------------------
//
// While the program runs, the terminal's keyboard is asked to tell keys apart as a PC keyboard
// does; every mode set here is given back however the program ends or stops.

// Mouse and focus reports left on by an earlier program: off at start and after a stop (X10,
// normal, highlight, button-event and any-event tracking, focus events, and the UTF-8, SGR,
// urxvt and SGR-pixel report forms).
inline constexpr char kReportsOff[] =
    "\x1b[?9l\x1b[?1000l\x1b[?1001l\x1b[?1002l\x1b[?1003l\x1b[?1004l\x1b[?1005l\x1b[?1006l"
    "\x1b[?1015l\x1b[?1016l";

// Bracketed paste: a paste arrives between CSI 200 ~ and CSI 201 ~.
inline constexpr char kBracketedPasteOn[] = "\x1b[?2004h";
inline constexpr char kBracketedPasteOff[] = "\x1b[?2004l";

// The longest keypad mode string taken from a terminal's description.
inline constexpr unsigned MaxKeypadString = 24;

// The keypad in application mode (its Enter sends ESC O M), for a terminal whose description
// names no mode strings of its own.
inline constexpr char kKeypadApplication[] = "\x1b=";
inline constexpr char kKeypadNumeric[] = "\x1b>";

// xterm's modifyOtherKeys at level 2: keys with modifiers are reported whole, CSI 27 ; m ; c ~.
// Given back as the terminal's own default (the parameter left out). A terminal that does not
// know it may read it as a colour change; the default colours are set after it.
inline constexpr char kOtherKeysOn[] = "\x1b[>4;2m";
inline constexpr char kOtherKeysOff[] = "\x1b[>4m";

// The kitty keyboard protocol, its first level (keys that would be ambiguous are reported as
// CSI code ; modifiers u, Esc among them), pushed on the terminal's stack and popped again.
inline constexpr char kKittyKeysPush[] = "\x1b[>1u";
inline constexpr char kKittyKeysPop[] = "\x1b[<u";

// The requests at start: where the cursor stands, the kitty keyboard flags, and the primary
// device attributes, which every terminal answers and answers last.
inline constexpr char kStartRequests[] = "\x1b[6n\x1b[?u\x1b[c";

}  // namespace umova::terminal
