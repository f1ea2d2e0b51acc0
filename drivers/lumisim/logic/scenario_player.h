// Replays a scenario on a thread of its own: key steps go to the key
// delivery, waits sleep or watch the application's refreshes, screen
// checks compare the panel as last refreshed with golden pictures.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "key_delivery.h"
#include "scenario.h"

namespace lumisim {

class ScenarioPlayer {
  public:
    // The panel is xSize x ySize frame-buffer words.
    ScenarioPlayer(Scenario scenario, KeyDelivery &keys, int xSize, int ySize);
    ~ScenarioPlayer();  // stop()
    ScenarioPlayer(const ScenarioPlayer &) = delete;
    ScenarioPlayer &operator=(const ScenarioPlayer &) = delete;

    // Counts one refresh of the application, called after it is shown,
    // with the frame buffer it showed.
    void refreshed(const uint32_t *frameBuffer);
    // Ends the replay at the step it is at and waits for the thread; says
    // so on standard error when steps that matter were left.
    void stop();

  private:
    using Clock = std::chrono::steady_clock;
    void run();
    // Each true when the step is done, false when the replay ends.
    bool waitRefreshes(std::unique_lock<std::mutex> &lock, const ScenarioStep &step);
    bool waitSettled(std::unique_lock<std::mutex> &lock, const ScenarioStep &step);
    bool checkScreen(std::unique_lock<std::mutex> &lock, const ScenarioStep &step);
    // Reports a failed step; ends the program with status 3 unless
    // LUMISIM_INPUT_FAILURES=continue.
    void fail(const ScenarioStep &step, const std::string &why);

    Scenario scenario_;
    KeyDelivery &keys_;
    const int xSize_, ySize_;
    const bool keepScreens_;  // a step looks at the panel as last refreshed
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_, as is everything below.
    uint64_t refreshes_ = 0;
    // Where the previous wait ended: the refresh a counted wait waited
    // for, or every refresh seen by the end of a settled one.
    uint64_t refreshBase_ = 0;
    Clock::time_point lastRefresh_{};
    std::vector<uint32_t> shown_;  // the panel as last refreshed, if kept
    bool stopping_ = false;
    size_t at_ = 0;  // the step being replayed
    uint32_t waitLimitMs_ = kDefaultWaitLimitMs;
    std::thread thread_;
};

}  // namespace lumisim
