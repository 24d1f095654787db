#pragma once

// A long format as a user might type it: nested sections, fallbacks and width modifiers.
inline constexpr char kLongFormat[] = "%7[%7|%3[%3|%1]]%8[ d%8]%9[-%9|%F[-%F]]%2=24 %4[(%4<16)]%B[ %B]";
static_assert(sizeof kLongFormat - 1 <= 63, "the format box holds at most 63 characters");
