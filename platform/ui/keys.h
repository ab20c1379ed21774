#pragma once

// Key codes, modifier masks and mouse buttons as the screens' handlers
// receive them: the codes of the keyboard the program was written for.
namespace platform::ui {

namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int PrintScreen = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Digit0 = 48;  // digits of the main keyboard: 48 to 57
constexpr int A = 65;       // letters: 65 to 90, whatever the Shift state
constexpr int Numpad0 = 96; // digits of the numeric keypad: 96 to 105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // F1 to F12: 112 to 123
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F10 = 121;
constexpr int F12 = 123;
} // namespace key

// Modifier bits of the Shift argument.
namespace shift {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace shift

// Mouse buttons of the Button argument.
namespace button {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace button

// The key code of the key that types a character (a letter gives its upper-case
// code, a digit its code on the main keyboard); 0 for a character with no key
// of its own on the keyboard.
int keyCodeForChar(unsigned char c);

} // namespace platform::ui
