#pragma once

#include <cstdio>

class CVandrelApp;
class CCompareParams;

// Runs a binary comparison through the program's document and prints the result and every range
// of differing positions: "offset length kind" a line (offsets from 0), or with `json` a summary
// object and one object per range. Exit status 0 identical, 1 different, 2 trouble.
int RunBinaryComparison(CVandrelApp& app, const CCompareParams& definition, bool json, std::FILE* out);
