#pragma once
// Splits a drive command into words: spaces separate them, double quotes keep spaces inside one,
// and a backslash in quotes escapes the next character (\" and \\).

#include <string>
#include <vector>

namespace lumera::drive {

struct Word {
    std::string text;
    bool quoted = false;
};

// False with a reason when a quote is left open.
bool SplitCommand(const std::string& line, std::vector<Word>& words, std::string& error);

}  // namespace lumera::drive
