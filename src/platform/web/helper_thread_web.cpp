// helper_thread_web.cpp -- the browser page has one thread: work meant for a helper is done in place
#include "platform/helper_thread.h"

bool startHelperThread(std::thread&, std::function<void()> work) {
    work();
    return true;
}
