#pragma once

#include <chrono>
#include <functional>

class OfficeProcess;

// A call into the office that must not wait for ever: it runs on a thread of its own while the
// caller waits for it a limited time. An office that has not answered by then is ended, which
// makes the call return with the bridge's error.
class OfficeTimeLimit {
public:
    OfficeTimeLimit(OfficeProcess &office, std::chrono::milliseconds limit);

    // Whether `call` finished in time; an office error it raised in time is raised again here.
    // After a false the office is gone (stop() it before starting it again).
    bool run(const std::function<void()> &call) const;

private:
    OfficeProcess &m_office;
    std::chrono::milliseconds m_limit;
};
