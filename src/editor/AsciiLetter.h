#pragma once

// A letter of the English alphabet in either case: the highlighter's words are made of these
// and digits, whatever other letters the log holds.
inline bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
