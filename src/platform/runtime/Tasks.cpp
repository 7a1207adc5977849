#include "platform/runtime/Tasks.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
struct Entry {
    Tasks::Id id;
    QObject* owner;
    QPointer<QObject> alive;
    Task::Handle handle;
    bool stopped = false;
};

struct Scheduler {
    std::vector<std::unique_ptr<Entry>> entries;
    Tasks::Id nextId = 1;
    // Tasks from this id on were started in the frame that is running.
    Tasks::Id firstIdOfFrame = std::numeric_limits<Tasks::Id>::max();
    Entry* running = nullptr;
    bool stepping = false;
    // Between the start of a frame and the end of its task step.
    bool inFrame = false;
    ~Scheduler() {
        for (auto& entry : entries)
            entry->handle.destroy();
    }
};

Scheduler& TheScheduler() {
    static Scheduler scheduler;
    return scheduler;
}

bool IsWaitOver(TaskWait& wait, float deltaTime) {
    switch (wait.kind) {
        case TaskWait::Kind::Frame:
            return true;
        case TaskWait::Kind::Seconds:
            wait.seconds -= deltaTime;
            return wait.seconds <= 1e-6;
        case TaskWait::Kind::Until:
            return wait.until();
        case TaskWait::Kind::Task:
            return !Tasks::IsRunning(wait.task);
    }
    return false;
}

double SecondsUntilWaitIsOver(const TaskWait& wait) {
    switch (wait.kind) {
        case TaskWait::Kind::Frame:
        case TaskWait::Kind::Until:
            return 0.0;
        case TaskWait::Kind::Seconds:
            return std::max(wait.seconds, 0.0);
        case TaskWait::Kind::Task:
            // The awaited task's own wait brings the frame in which it ends; the next one resumes this.
            return Tasks::IsRunning(wait.task) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return 0.0;
}

// A wait of seconds counts down by whole frame times. One begun between two frames would also count the
// part of the next frame time that passed before it began, which after the frame loop has slept can be
// minutes: it is lengthened by that part, so it counts from the moment it began.
void CountFromNow(TaskWait& wait) {
    if (wait.kind == TaskWait::Kind::Seconds)
        wait.seconds += Runtime::SecondsSinceFrame();
}

// Runs the task up to its next wait; true when it has ended.
bool Resume(Entry& entry) {
    Scheduler& scheduler = TheScheduler();
    Entry* outer = scheduler.running;
    scheduler.running = &entry;
    entry.handle.resume();
    scheduler.running = outer;
    return entry.handle.done();
}

// While the waits are checked, tasks that end are only marked; a wait's condition may stop tasks.
struct SteppingScope {
    Scheduler& scheduler;
    explicit SteppingScope(Scheduler& each) : scheduler(each) { scheduler.stepping = true; }
    ~SteppingScope() { scheduler.stepping = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
};

// Finished and stopped tasks are destroyed only while no task runs and no wait is being checked, so that
// a task (or the condition it waits for) may stop itself or its owner.
void RemoveFinished() {
    Scheduler& scheduler = TheScheduler();
    if (scheduler.running != nullptr || scheduler.stepping)
        return;
    std::erase_if(scheduler.entries, [](const std::unique_ptr<Entry>& entry) {
        if (!entry->stopped && !entry->handle.done())
            return false;
        entry->handle.destroy();
        return true;
    });
}

Task CallAfter(float seconds, std::function<void()> action) {
    co_await WaitSeconds{seconds};
    action();
}

Task CallOnNextFrame(std::function<void()> action) {
    co_await NextFrame{};
    action();
}
}  // namespace

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Debug::LogError(u"A timed task failed: "_s + QString::fromUtf8(error.what()));
    } catch (...) {
        Debug::LogError(u"A timed task failed."_s);
    }
}

Task::~Task() {
    if (_handle)
        _handle.destroy();
}

void Task::await_suspend(std::coroutine_handle<promise_type> waiting) {
    const Tasks::Id child = Tasks::Start(waiting.promise().owner, std::move(*this));
    waiting.promise().wait = TaskWait{TaskWait::Kind::Task, 0.0, {}, child};
}

Tasks::Id Tasks::Start(QObject* owner, Task task) {
    Scheduler& scheduler = TheScheduler();
    auto entry = std::make_unique<Entry>(Entry{scheduler.nextId++, owner, owner, task.Release()});
    entry->handle.promise().owner = owner;
    Entry& started = *entry;
    scheduler.entries.push_back(std::move(entry));
    const Id id = started.id;
    if (Resume(started))
        started.stopped = true;
    else if (!scheduler.inFrame)
        CountFromNow(started.handle.promise().wait);
    RemoveFinished();
    return id;
}

Tasks::Id Tasks::After(QObject* owner, float seconds, std::function<void()> action) {
    return Start(owner, CallAfter(seconds, std::move(action)));
}

Tasks::Id Tasks::OnNextFrame(QObject* owner, std::function<void()> action) {
    return Start(owner, CallOnNextFrame(std::move(action)));
}

bool Tasks::IsRunning(Id id) {
    const auto& entries = TheScheduler().entries;
    return std::any_of(entries.begin(), entries.end(), [id](const std::unique_ptr<Entry>& entry) {
        return entry->id == id && !entry->stopped && !entry->handle.done();
    });
}

void Tasks::Stop(Id id) {
    for (auto& entry : TheScheduler().entries) {
        if (entry->id == id)
            entry->stopped = true;
    }
    RemoveFinished();
}

void Tasks::StopAll(QObject* owner) {
    for (auto& entry : TheScheduler().entries) {
        if (entry->owner == owner)
            entry->stopped = true;
    }
    RemoveFinished();
}

int Tasks::Count(QObject* owner) {
    const auto& entries = TheScheduler().entries;
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [owner](const std::unique_ptr<Entry>& e) {
            return e->owner == owner && !e->stopped && !e->handle.done();
        }));
}

void Tasks::BeginFrame() {
    TheScheduler().firstIdOfFrame = TheScheduler().nextId;
    TheScheduler().inFrame = true;
}

void Tasks::Step(float deltaTime) {
    Scheduler& scheduler = TheScheduler();
    // Tasks started in this frame ran up to their first wait already: waiting a frame or some seconds
    // counts from the next frame, or NextFrame would resume in the frame that asked for it.
    const Id firstNew = std::min(scheduler.firstIdOfFrame, scheduler.nextId);
    scheduler.firstIdOfFrame = std::numeric_limits<Id>::max();
    {
        const SteppingScope scope(scheduler);
        for (std::size_t i = 0; i < scheduler.entries.size(); ++i) {
            Entry& entry = *scheduler.entries[i];
            if (entry.id >= firstNew || entry.stopped || entry.handle.done())
                continue;
            if (entry.alive.isNull()) {
                entry.stopped = true;
                continue;
            }
            // The wait's condition may have stopped the task.
            if (IsWaitOver(entry.handle.promise().wait, deltaTime) && !entry.stopped && Resume(entry))
                entry.stopped = true;
        }
    }
    scheduler.inFrame = false;
    RemoveFinished();
}

double Tasks::SecondsUntilNextFrameNeeded() {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : TheScheduler().entries) {
        if (entry->stopped || entry->handle.done() || entry->alive.isNull())
            continue;
        soonest = std::min(soonest, SecondsUntilWaitIsOver(entry->handle.promise().wait));
    }
    return soonest;
}

}  // namespace Zelvat
