// The arrays' names that --name gives the text: NAME and NAME_palette.
#pragma once
#include <string>

// Sets bitmap_array_name and palette_array_name from `name` when it is an
// identifier that C and C++ compilers take; otherwise false, and `problem`
// says why.
bool SetArrayNames(const std::string& name, std::string& problem);
