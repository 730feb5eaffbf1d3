#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quorl {

// A thread of its own that runs one job at a time beside its caller, who hands a job over and
// later waits for it; the thread sleeps between jobs. Made for jobs that share their work with the
// caller, such as blending the bands of a picture that the caller also blends while it waits: a
// thread that wakes late then only does less of it.
class JobThread {
public:
    JobThread() = default;
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Hands `job` over once the last one is done. Where no thread can be started, the job is not
    // run at all: jobs must be ones the caller can do without, sharing work it also does itself.
    void Run(std::function<void()> job);
    // Returns once the job handed over last is done.
    void Wait() const;

private:
    void Loop();

    std::function<void()> job;
    // Jobs handed over and jobs done, counted: the thread works while they differ.
    std::atomic<unsigned> handedOver{0};
    std::atomic<unsigned> done{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool cannotStart = false;
    std::thread thread;
};

} // namespace quorl
