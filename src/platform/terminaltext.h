// Code page 437 text on its way to a terminal that is not the program's
// screen, as the command line writes it to standard output: a byte the
// terminal would act on (ESC, BEL, BS, any control code, or a byte of 128
// and above, which an 8-bit terminal takes for a control too) must not reach
// it as it stands, since a week file from elsewhere may hold such a byte in
// a name.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kegl::platform {

// Whether the stream goes to a terminal.
bool isTerminal(std::FILE* stream);

// Whether the locale's character set is UTF-8 (setlocale has been called).
bool localeIsUtf8();

// Every byte as the screen shows it, control codes as their pictures: in
// UTF-8 for a UTF-8 terminal, else as its ASCII stand-in (asciiFallback).
// Only the line ends CR and LF and the form feed between pages stay as
// they are.
std::string terminalText(std::string_view cp437, bool utf8);

}  // namespace kegl::platform
