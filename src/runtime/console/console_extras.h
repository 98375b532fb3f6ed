// The rest of the console, for programs that use more of it than the dialogue does.
//
// Positions are 1-based and counted inside the window, column x and row y, as users of such
// consoles expect; positions outside the window are ignored. Each operation leaves the screen
// shown as it ends.
#pragma once

#include <cstdint>

namespace umova::console {

// Makes the window columns x1..x2, rows y1..y2 of the screen (1-based, inclusive) and puts
// the cursor at its top-left; ignored unless 1 <= x1 <= x2 <= columns and 1 <= y1 <= y2 <= rows.
void SetWindow(int x1, int y1, int x2, int y2);

// Blanks from the cursor to the window's right column, in CurrentAttribute; the cursor stays.
void ClearToEndOfLine();
// Inserts a blank line at the cursor's row: the window's rows from there down move one down
// and its bottom row is lost.
void InsertLine();
// Deletes the cursor's row: the window's rows below move one up; the bottom row becomes blank.
void DeleteLine();

void GotoXY(int x, int y);
int WhereX();
int WhereY();

// Colours: foreground 0-15 (+128 blinks), background 0-7; they change CurrentAttribute.
void SetTextColour(std::uint8_t colour);
void SetTextBackground(std::uint8_t colour);
void LowVideo();    // clears the intensity bit
void HighVideo();   // sets the intensity bit
void NormVideo();   // back to the attribute found at start-up

// Waits `milliseconds` (a real sleep, resumed when a signal interrupts it).
void Delay(std::uint16_t milliseconds);

// A terminal has no speaker to tune: the bell is all it has. Sound rings it once when the
// sound starts; NoSound ends the sound.
void Sound(std::uint16_t hertz);
void NoSound();

// A key is waiting (a key without a character code counts until both its parts are read).
bool KeyPressed();
// Reads one key as NextKey does: a key without a character code gives 0, then its scan code.
std::uint8_t ReadKey();

// Changes the text mode (0-3, 7; others give mode 3): the screen is blanked, the window is the
// whole new screen, the attribute the one found at start-up, the cursor top-left. The high
// byte (the 8 x 8 font of 43 or 50 rows) is not looked at: a mode set always gives 25 rows.
void SetTextMode(std::uint16_t mode);

}  // namespace umova::console
