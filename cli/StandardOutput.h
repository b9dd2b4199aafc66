#pragma once

#include <string_view>

// Standard output that a command checks: a full disk or a closed pipe must not pass for success.

// Writes `text` to standard output; false once a write has failed (later writes are skipped).
bool WriteStandardOutput(std::string_view text);

// Flushes and closes standard output; false, after "quorvane-cli: standard output: <reason>" on
// standard error, when a write, the flush or the close failed. Call once, at the end of a command.
bool FinishStandardOutput();
