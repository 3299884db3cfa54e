#pragma once
// The release history the changelog dialog shows, newest release first, built into the program:
// "Changelog", then the running build's heading with the entries of its release, then the
// earlier releases. A heading is "Version " and four numbers; an entry starts with two blanks,
// a continuation of an entry with four or six. The history is not translated.

#include <string>
#include <vector>

namespace fp {

// The lines of the changelog for the running build BuildVersion (four numbers).
std::vector<std::string> ChangelogLines(const std::string& BuildVersion);

} // namespace fp
