#pragma once

#include <cstddef>
#include <functional>

// Runs work(i) for every i below `count`, spread over the cores, the calling thread among
// them. The first exception a call throws stops the calls not yet begun and is thrown again
// here once every thread is done.
void onEveryCore(std::size_t count, const std::function<void(std::size_t)> &work);
