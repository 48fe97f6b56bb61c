#pragma once

#include <thread>

// Loads the system's font configuration on a second thread while the display connection
// is made, so the first window does not wait for it. Joined by Wait() or on destruction;
// fontconfig itself keeps the loaded configuration for everything that follows.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Returns once the configuration is loaded (or loading it failed).
    void Wait();

private:
    std::thread m_thread;
};
