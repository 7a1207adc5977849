#pragma once

#include <coroutine>
#include <functional>

class QObject;

namespace Zelvat {

// What a suspended task waits for.
struct TaskWait {
    enum class Kind { Frame, Seconds, Until, Task };
    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> until;
    // The task waited for (Kind::Task).
    unsigned long long task = 0;
};

// A timed task: a coroutine that reads like numbered steps and resumes on the main thread.
//     Task Blink() { co_await NextFrame(); ...; co_await WaitSeconds(0.5F); ... }
//     Tasks::Start(this, Blink());
// Write tasks as member or free functions: a lambda coroutine's captures die with the lambda object.
class Task {
public:
    struct promise_type {
        TaskWait wait;
        QObject* owner = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Task& operator=(Task&&) = delete;
    ~Task();

    // Lets a task wait for another: `co_await OtherTask();` starts it on the same owner and resumes
    // once it has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> waiting);
    void await_resume() const noexcept {}

private:
    friend class Tasks;
    explicit Task(Handle handle) : _handle(handle) {}
    Handle Release() {
        Handle handle = _handle;
        _handle = nullptr;
        return handle;
    }
    Handle _handle;
};

// Awaitables of a task.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const {
        handle.promise().wait = TaskWait{TaskWait::Kind::Frame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const {
        handle.promise().wait = TaskWait{TaskWait::Kind::Seconds, seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Waits for a request to be answered: resumes in the first frame in which `done` says so.
struct WaitUntil {
    std::function<bool()> done;
    bool await_ready() const { return done(); }
    void await_suspend(Task::Handle handle) const {
        handle.promise().wait = TaskWait{TaskWait::Kind::Until, 0.0, done};
    }
    void await_resume() const noexcept {}
};

// The running tasks. Each belongs to an owner object and stops when that object is deactivated or
// destroyed. A task runs at once up to its first wait; waits are checked once per frame.
class Tasks {
public:
    using Id = unsigned long long;
    static Id Start(QObject* owner, Task task);
    static Id After(QObject* owner, float seconds, std::function<void()> action);
    static Id OnNextFrame(QObject* owner, std::function<void()> action);
    static bool IsRunning(Id id);
    static void Stop(Id id);
    static void StopAll(QObject* owner);
    static int Count(QObject* owner);
    // Called by the frame loop as a frame begins: a task that begins waiting from then on (in a
    // component's Start or Update, or in another task) is checked from the next frame on.
    static void BeginFrame();
    // Called by the frame loop after the components' steps.
    static void Step(float deltaTime);
    // When a task next needs a frame, in seconds from the start of the last frame: 0 while one waits for
    // the next frame or for a condition (a condition is checked every frame, as nothing tells when it
    // turns), the time left of the shortest wait of seconds, infinity when no task waits for anything
    // but another task.
    static double SecondsUntilNextFrameNeeded();
};

}  // namespace Zelvat
