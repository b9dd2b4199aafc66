#pragma once

#include <cstdio>

// Standard output as a checked stream: a listing cut short by a full disk or a closed pipe must not
// end with the exit status of a complete one. CloseStandardOutput flushes and closes standard output
// and, when anything written to it was lost, says so on standard error ("quorvane-cli: standard
// output: <reason>") and returns false. Call it once, after the last write.
bool CloseStandardOutput();

// Whether a write to `stream` has failed so far.
bool OutputFailed(std::FILE* stream);
