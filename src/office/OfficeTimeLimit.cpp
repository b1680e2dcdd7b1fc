/*
 * Runs an office call on a thread of its own and kills the office when the call outlasts the
 * limit.
 */
#include "office/OfficeTimeLimit.h"

#include "office/OfficeProcess.h"

#include <future>
#include <thread>

OfficeTimeLimit::OfficeTimeLimit(OfficeProcess &office, std::chrono::milliseconds limit)
    : m_office(office), m_limit(limit)
{
}

bool OfficeTimeLimit::run(const std::function<void()> &call) const
{
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool inTime = done.wait_for(m_limit) == std::future_status::ready;
    if (!inTime)
        m_office.kill(); // the bridge goes down with it, and the waiting call returns
    worker.join();
    // get() raises again any exception the call threw in time; after a timeout, whatever error the
    // call ended with is dropped.
    if (inTime)
        done.get();
    return inTime;
}
