// helper_thread.h -- work handed to a second thread during start-up; the main thread joins it before use
#pragma once

#include <functional>
#include <thread>

// Starts work on thread and returns true; false when no thread is to be had, and the caller does the
// work itself. The work must touch nothing the main thread uses until it has joined. Where the platform
// has no threads at all (the browser) the work is done in place: true, and thread is not joinable.
bool startHelperThread(std::thread& thread, std::function<void()> work);
