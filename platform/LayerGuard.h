// Included first in every engine source outside platform/: time, sleeping and
// opening files go through the platform layer, so that the headless back-end
// can replace them. The standard headers that legitimately name these
// identifiers are included before they are poisoned.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <future>
#include <mutex>
#include <semaphore>
#include <shared_mutex>
#include <thread>

#pragma GCC poison fopen freopen system_clock steady_clock high_resolution_clock sleep_for sleep_until
