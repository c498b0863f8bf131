/*
 * Threads take the next index from one shared atomic counter until it reaches the count, so a slow
 * item holds up only the thread running it.
 */
#include "OnEveryCore.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void onEveryCore(std::size_t count, const std::function<void(std::size_t)> &work)
{
    // hardware_concurrency may return 0, hence the lower bound; a count of 3 on 8 cores gives 3
    // threads, two of them started below.
    const std::size_t threads = std::min<std::size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    std::atomic<std::size_t> next {0};
    std::exception_ptr failure;
    std::mutex failureGuard;
    const auto run = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureGuard);
            if (!failure)
                failure = std::current_exception();
            // With the counter at the end, the other loops stop after the call they are in.
            next = count;
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(run);
    run();
    for (std::thread &worker : workers)
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
