#pragma once

#include <cstddef>

// Scans of raw bytes that the search runs over every file, written for speed: they look at 16
// bytes at a time where the processor allows it.

// How many line feeds lie in [begin, end).
std::size_t CountLineFeeds(const char* begin, const char* end);

// The first occurrence of needle[0, needleSize) in text[0, size), or null. An empty needle is
// found at the start.
const char* FindBytes(const char* text, std::size_t size, const char* needle, std::size_t needleSize);

// True when every byte is below 0x80.
bool IsAscii(const char* text, std::size_t size);
