/*
 * Scans a command once from left to right, skipping blanks and then reading a quoted or a bare
 * word. A closing quote ends its word even without a blank, so "a"b gives two words.
 */
#include "app/drive/command_line.h"

namespace lumera::drive {

bool SplitCommand(const std::string& line, std::vector<Word>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                // A backslash as the very last character is kept as text, and the quote then
                // counts as open.
                if (q == '\\' && i < line.size()) {
                    word.text += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word.text += q;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else {
            // Here quotes and backslashes are ordinary characters: ab"c is one word.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '\n') {
                word.text += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace lumera::drive
