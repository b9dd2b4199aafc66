#pragma once

#include <cstddef>
#include <functional>

// A few threads that take part in reading file contents while a level of a folder comparison is
// compared: reading waits on the system far more than it computes, so reading two or more files at
// once finishes a level sooner. The threads are made on first use and kept. Each has a descriptor
// table of its own where the system allows (platform::UseOwnDescriptorTable): a descriptor opened on
// one thread is not to be used on another with a different DescriptorTableId().
namespace readpool
{

// More threads than this gain nothing: the reads queue in the kernel and the page cache.
inline constexpr unsigned kMostThreads = 4;

// Hands out the indices [0, count): each call gives the next one, false when none is left.
using NextIndex = std::function<bool(std::size_t&)>;

// Runs `body` once on each thread of the pool and once on the caller's, at the same time; together
// the bodies see every index exactly once. Returns when every body has returned. While another
// caller uses the pool, and in a child process made by fork, the caller runs `body` alone.
void RunShared(std::size_t count, const std::function<void(const NextIndex&)>& body);

// Whether the threads are made: from then on a run that shares its work costs no start.
bool HasThreads();

} // namespace readpool
