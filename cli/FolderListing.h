#pragma once

#include <cstdio>

class CFolderCompareDoc;

// Prints a compared folder comparison: the result and its counts (of every item, whatever is
// listed), then one line (or, with `json`, one JSON object) per item: with `all` every item, else
// the files that differ or are in error and the one-sided files and folders (not the contents of a
// one-sided folder, as diff -r lists them). A root in error comes first, as ".". Each item counts
// once; a name on one side only that cannot be followed (a dangling link) is one-sided, as diff -rq
// has it, not an error. Every other error is also said on standard error (the root's excepted: the
// caller says it), and the result is not "Identical" while one is there. Returns the exit status:
// 0 identical, 1 different, 2 when anything is in error.
int PrintFolderComparison(CFolderCompareDoc& document, bool json, bool all, std::FILE* out);
