#pragma once

// The print commands count 74 lines of their 10-point text to an A4 page, the date line and
// the headings included; the count shown before printing is the lines divided by that,
// rounded up.
inline constexpr int linesPerA4Page = 74;

int a4PageCount(int lineCount);
