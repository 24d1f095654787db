#pragma once

#include <iconv.h>

// Whether a code page (the converter from it to UTF-8) is safe for file names: no byte
// from 0x80 up, alone or as the start of a two-byte character, stands for ASCII or NUL,
// and every ASCII byte stands for itself without any shift state.
bool HoldsOnlySafeCharacters(iconv_t toUtf8);
