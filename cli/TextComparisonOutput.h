#pragma once

#include <cstdio>

class CTextCompareDoc;

// Prints a compared text comparison: the result, then one line (or, with `json`, one JSON object)
// per difference with its kind and its left and right line ranges; with `rows`, the aligned rows
// instead, each with its left and right line numbers (from 1; none on a ghost row) and its mark.
// The final empty line an editor shows after a last line end is no line of the file and is not
// listed. Returns the exit status: 0 identical, 1 different.
int PrintTextComparison(CTextCompareDoc& document, bool json, bool rows, std::FILE* out);
