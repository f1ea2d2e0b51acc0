#include "scenario_player.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver_thread.h"
#include "process_end.h"
#include "screen_check.h"

namespace lumisim {

namespace {

// The status a program ends with when its scenario fails.
constexpr int kFailedStatus = 3;

uint32_t stepPauseMs() {
    const char *text = std::getenv("LUMISIM_INPUT_STEP_MS");
    return text && *text ? uint32_t(std::strtoul(text, nullptr, 10)) : 0;
}

bool matters(const ScenarioStep &s) { return s.kind != ScenarioStep::Release; }

}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, KeyDelivery &keys, int xSize, int ySize)
    : scenario_(std::move(scenario)),
      keys_(keys),
      xSize_(xSize),
      ySize_(ySize),
      keepScreens_(scenario_.looksAtScreens()) {
    thread_ = std::thread([this] {
        becomeDriverThread("lumisim-input");
        run();
    });
}

ScenarioPlayer::~ScenarioPlayer() { stop(); }

void ScenarioPlayer::refreshed(const uint32_t *frameBuffer) {
    std::lock_guard lock(mutex_);
    ++refreshes_;
    lastRefresh_ = Clock::now();
    if (keepScreens_ && frameBuffer) shown_.assign(frameBuffer, frameBuffer + size_t(xSize_) * ySize_);
    changed_.notify_all();
}

void ScenarioPlayer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            stopping_ = true;
            // Releases left over are delivered by the shutdown anyway.
            for (size_t i = at_; i < scenario_.steps.size(); ++i)
                if (matters(scenario_.steps[i])) {
                    std::fprintf(stderr,
                                 "DDrv_Lumisim: %s:%d: the program shut the driver down before the scenario "
                                 "reached this line\n",
                                 scenario_.file.c_str(), scenario_.steps[i].line);
                    break;
                }
        }
        changed_.notify_all();
    }
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ScenarioPlayer::fail(const ScenarioStep &step, const std::string &why) {
    std::fprintf(stderr, "DDrv_Lumisim: %s:%d: %s\n", scenario_.file.c_str(), step.line, why.c_str());
    const char *failures = std::getenv("LUMISIM_INPUT_FAILURES");
    if (failures && std::strcmp(failures, "continue") == 0) return;
    endProcess(kFailedStatus);
}

bool ScenarioPlayer::waitRefreshes(std::unique_lock<std::mutex> &lock, const ScenarioStep &step) {
    // Counted from where the previous wait ended, not from what has
    // happened since: a replay does not depend on the machine's speed.
    static_assert(sizeof refreshes_ == 8);
    const uint64_t target = refreshBase_ + step.value;
    refreshBase_ = target;
    const bool met = changed_.wait_for(lock, std::chrono::milliseconds(waitLimitMs_),
                                       [&] { return stopping_ || refreshes_ >= target; });
    if (stopping_) return false;
    if (!met) {
        const uint64_t saw = refreshes_;
        lock.unlock();
        fail(step, "waiting for refresh " + std::to_string(target) + " (" + std::to_string(step.value) +
                       " more), saw " + std::to_string(saw) + " within " + std::to_string(waitLimitMs_) +
                       " ms");
        lock.lock();
    }
    return !stopping_;
}

bool ScenarioPlayer::waitSettled(std::unique_lock<std::mutex> &lock, const ScenarioStep &step) {
    const auto quiet = std::chrono::milliseconds(step.value);
    const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(waitLimitMs_);
    const uint64_t before = refreshes_;
    // The quiet time starts once the program has taken every key pressed
    // so far: a key still queued, or a callback still drawing, on a loaded
    // machine is no sign of quiet.
    bool taken = false;
    while (!taken && !stopping_ && Clock::now() < limit) {
        lock.unlock();
        taken = keys_.drained(std::chrono::milliseconds(10));
        lock.lock();
    }
    if (stopping_) return false;
    const Clock::time_point start = Clock::now();
    for (;;) {
        // A refresh seen starts the quiet time again.
        const Clock::time_point quietSince = std::max(start, lastRefresh_);
        const uint64_t seen = refreshes_;
        if (Clock::now() >= quietSince + quiet) {
            // How many refreshes a change takes is what settling spares
            // the scenario from counting; the next count starts here.
            refreshBase_ = seen;
            return true;
        }
        const Clock::time_point until = std::min(quietSince + quiet, limit);
        changed_.wait_until(lock, until, [&] { return stopping_ || refreshes_ != seen; });
        if (stopping_) return false;
        if (Clock::now() >= limit) {
            const uint64_t saw = refreshes_ - before;
            refreshBase_ = refreshes_;
            lock.unlock();
            fail(step, "waiting for the program to settle (no refresh for " + std::to_string(step.value) +
                           " ms), saw " + std::to_string(saw) + " refreshes within " +
                           std::to_string(waitLimitMs_) + " ms");
            lock.lock();
            return !stopping_;
        }
    }
}

bool ScenarioPlayer::checkScreen(std::unique_lock<std::mutex> &lock, const ScenarioStep &step) {
    const std::vector<uint32_t> shown = shown_;
    const bool refreshed = refreshes_ > 0;
    lock.unlock();
    std::string why;
    if (!refreshed) {
        why = "screen \"" + step.name + "\": the program has not refreshed the panel yet";
    } else {
        const PanelPicture panel{shown, xSize_, ySize_};
        const ScreenFolders folders = screenFolders(scenario_.file);
        why = step.kind == ScenarioStep::Expect ? expectScreen(step.name, panel, folders)
                                                : snapshotScreen(step.name, panel, folders);
    }
    if (!why.empty()) fail(step, why);
    lock.lock();
    return !stopping_;
}

void ScenarioPlayer::run() {
    const auto pause = std::chrono::milliseconds(stepPauseMs());
    std::unique_lock lock(mutex_);
    for (; at_ < scenario_.steps.size(); ++at_) {
        if (stopping_) return;
        const ScenarioStep &step = scenario_.steps[at_];
        if (at_ > 0 && pause.count() > 0 && changed_.wait_for(lock, pause, [this] { return stopping_; }))
            return;
        switch (step.kind) {
            case ScenarioStep::Press:
            case ScenarioStep::Release:
                lock.unlock();
                keys_.post(step.value, step.kind == ScenarioStep::Press);
                lock.lock();
                break;
            case ScenarioStep::WaitMs:
                changed_.wait_for(lock, std::chrono::milliseconds(step.value), [this] { return stopping_; });
                break;
            case ScenarioStep::WaitRefreshes:
                if (!waitRefreshes(lock, step)) return;
                break;
            case ScenarioStep::WaitSettled:
                if (!waitSettled(lock, step)) return;
                break;
            case ScenarioStep::Timeout:
                waitLimitMs_ = step.value;
                break;
            case ScenarioStep::Expect:
            case ScenarioStep::Snapshot:
                if (!checkScreen(lock, step)) return;
                break;
            case ScenarioStep::Quit: {
                // Every key asked for so far reaches the program first,
                // unless the program shuts down meanwhile.
                const Clock::time_point limit = Clock::now() + std::chrono::milliseconds(waitLimitMs_);
                while (!stopping_ && Clock::now() < limit) {
                    lock.unlock();
                    const bool idle = keys_.drained(std::chrono::milliseconds(10));
                    lock.lock();
                    if (idle) break;
                }
                if (stopping_) return;
                // Unlocked, as every failure ends: the finishers take the
                // display's locks, which a refresh holds before this one.
                lock.unlock();
                endProcess(int(step.value));
            }
        }
    }
}

}  // namespace lumisim
