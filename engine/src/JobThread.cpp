#include "JobThread.h"

#include "quorl/Debug.h"

#include <string>
#include <system_error>

namespace quorl {

JobThread::~JobThread() {
    if (!thread.joinable()) {
        return;
    }
    Wait();
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void JobThread::Run(std::function<void()> next) {
    Wait();
    if (!thread.joinable() && !cannotStart) {
        try {
            thread = std::thread(&JobThread::Loop, this);
        } catch (const std::system_error& error) {
            cannotStart = true;
            QUORL_LOG_WARNING(std::string("Blending on one thread: cannot start another (") + error.what() + ")");
        }
    }
    if (cannotStart) {
        return;
    }
    // The thread is idle until the count below moves, so the job can be replaced.
    job = std::move(next);
    {
        // Under the lock, so that a thread about to sleep sees the new job or hears of it.
        const std::lock_guard<std::mutex> lock(mutex);
        handedOver.fetch_add(1, std::memory_order_release);
    }
    wake.notify_one();
}

void JobThread::Wait() const {
    while (done.load(std::memory_order_acquire) != handedOver.load(std::memory_order_relaxed)) {
        std::this_thread::yield();
    }
}

void JobThread::Loop() {
    unsigned finished = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock,
                      [this, finished] { return stopping || handedOver.load(std::memory_order_acquire) != finished; });
            if (handedOver.load(std::memory_order_acquire) == finished) {
                return; // stopping, with nothing left to do
            }
        }
        job();
        done.store(++finished, std::memory_order_release);
    }
}

} // namespace quorl
