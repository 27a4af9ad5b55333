// Letter helpers shared by the puzzle: case changes and the random fill letter (A to Y).
#pragma once

#include <string>
#include <string_view>

namespace wordSearch {

class Random;

/// ASCII upper case of a text (dictionary words and board letters are ASCII).
std::string toUpperCase(std::string_view text);
/// ASCII lower case of a text.
std::string toLowerCase(std::string_view text);
/// One of the 25 letters A to Y with equal chance: the capital of code 97 + floor(r * 25).
char randomFillLetter(Random& random);

}  // namespace wordSearch
