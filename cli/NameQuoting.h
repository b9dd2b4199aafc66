#pragma once

#include <string>
#include <string_view>

// A name as a text listing prints it. A name with a control byte (newline, tab, CR, ESC, ...) would
// forge or break the listing's records and reach the terminal raw, so it is written C-style inside
// double quotes ("a\nb", "e\033z"), as GNU diff writes such names; so is a name that begins with a
// double quote, so that a quoted name cannot be mistaken for a plain one. Other names, blanks and
// non-ASCII bytes included, are printed as they are.
std::string QuoteName(std::string_view name);
