#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of the Find in Files dialog's "File Types" list, from a file-dialog filter of
// alternating descriptions and patterns ("C++ Files (*.cpp;*.h)|*.cpp;*.h|..."): each description,
// then "All Files (*.*)".
std::vector<std::string> FileTypeChoices(std::string_view dialogFilter);

// The patterns that choosing an entry puts in the edit box: the text between the description's
// first "(" and its last ")"; the whole entry when it has none.
std::string PatternsOfChoice(std::string_view choice);
