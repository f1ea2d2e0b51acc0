#include "key_delivery.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "driver_name.h"
#include "driver_thread.h"

namespace lumisim {

namespace {

// Held while a callback runs: one call at a time in the whole process, even
// when a callback shut the driver down and started it again, so that the
// releases the old delivery still owes and the new delivery's keys never
// overlap.
std::mutex &g_calling = *new std::mutex;  // never destroyed: a detached delivery may still run at exit

}  // namespace

struct KeyDelivery::Shared {
    struct Event {
        uint32_t key;
        bool pressed;
    };

    Shared(size_t cap, CallbackSource src) : capacity(cap), source(src) {}

    const size_t capacity;
    const CallbackSource source;

    std::mutex mutex;
    std::condition_variable wake;  // the thread: an event or the stop
    std::condition_variable idle;  // drained(): the queue ran empty
    std::deque<Event> queue;       // guarded by mutex, as is all below
    size_t queuedPresses = 0;
    // Keys whose last accepted event was a press (queued or delivered).
    std::unordered_map<uint32_t, bool> down;
    // Keys whose press reached the callback and whose release did not yet,
    // in the order of their presses.
    std::vector<uint32_t> held;
    bool delivering = false;
    bool stopping = false;
    bool warned = false;
    std::thread thread;
    std::thread::id threadId;

    // Queued presses go, and each takes its queued release with it; what
    // stays are releases of delivered presses, and one more for each key
    // held without its release queued.
    void keepOnlyReleases() {
        std::deque<Event> kept;
        std::unordered_set<uint32_t> dropped, released;
        for (const Event &e : queue) {
            if (e.pressed) {
                dropped.insert(e.key);
            } else if (!dropped.erase(e.key)) {
                kept.push_back(e);
                released.insert(e.key);
            }
        }
        for (uint32_t key : held)
            if (!released.count(key)) kept.push_back({key, false});
        queue = std::move(kept);
        queuedPresses = 0;
        down.clear();
    }
};

KeyDelivery::KeyDelivery(size_t capacity, CallbackSource source)
    : shared_(std::make_shared<Shared>(capacity, source)) {}

KeyDelivery::~KeyDelivery() { stop(); }

KeyDelivery::Posted KeyDelivery::post(uint32_t key, bool pressed) {
    Shared &s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.stopping) return Posted::Ignored;
    bool &isDown = s.down[key];
    if (isDown == pressed) return Posted::Ignored;
    if (pressed && s.queuedPresses >= s.capacity) {
        if (!s.warned) {
            s.warned = true;
            std::fprintf(stderr,
                         DDRV_LOG_NAME
                         ": the hard-key callback falls behind; key presses beyond %zu waiting "
                         "are dropped\n",
                         s.capacity);
        }
        return Posted::Dropped;
    }
    isDown = pressed;
    s.queue.push_back({key, pressed});
    s.queuedPresses += pressed;
    if (!s.thread.joinable()) {
        s.thread = std::thread(run, shared_);
        s.threadId = s.thread.get_id();
    }
    s.wake.notify_one();
    return Posted::Queued;
}

bool KeyDelivery::drained(std::chrono::milliseconds within) {
    Shared &s = *shared_;
    std::unique_lock lock(s.mutex);
    return s.idle.wait_for(lock, within, [&] { return s.queue.empty() && !s.delivering; });
}

void KeyDelivery::run(const std::shared_ptr<Shared> &shared) {
    becomeDriverThread("lumisim-keys");
    Shared &s = *shared;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return !s.queue.empty() || s.stopping; });
        if (s.queue.empty()) break;
        const Shared::Event event = s.queue.front();
        s.queue.pop_front();
        s.queuedPresses -= event.pressed;
        if (event.pressed)
            s.held.push_back(event.key);
        else
            std::erase(s.held, event.key);
        s.delivering = true;
        lock.unlock();
        {
            const std::lock_guard calling(g_calling);
            // Read per event: a swapped callback takes over with the next one.
            if (const DDrv_HardKeyCallback callback = s.source()) callback(event.key, event.pressed ? 1 : 0);
        }
        lock.lock();
        s.delivering = false;
        if (s.queue.empty()) s.idle.notify_all();
    }
    s.idle.notify_all();
}

void KeyDelivery::stop() {
    Shared &s = *shared_;
    std::unique_lock lock(s.mutex);
    if (s.stopping) return;
    s.stopping = true;
    if (!s.thread.joinable()) return;
    s.keepOnlyReleases();
    s.wake.notify_one();
    if (std::this_thread::get_id() == s.threadId) {
        // From inside the callback: the thread delivers the releases once
        // the callback has returned, then ends on its own.
        s.thread.detach();
        return;
    }
    lock.unlock();
    s.thread.join();
}

}  // namespace lumisim
