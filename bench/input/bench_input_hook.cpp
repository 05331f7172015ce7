// Cost of the hook procedures per event, and the heap allocations they make
// (counted through the global operator new: expected none).

#include "HookTarget.h"
#include "InputHook.h"
#include "WindowCallbacks.h"
#include "linux/EvdevScanCodes.h"

#include <QCoreApplication>
#include <QObject>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
} // namespace

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

using namespace korva::input;

namespace {

int g_sink = 0;
void sinkKey(std::uint8_t usage, bool pressed, void *) { g_sink += usage + pressed; }
void sinkMouse(std::uint8_t button, bool pressed, std::int32_t x, std::int32_t, void *) { g_sink += button + pressed + x; }

struct Allocations {
    explicit Allocations(benchmark::State &s) : state(s), start(g_allocations.load()) {}
    ~Allocations()
    {
        // Read once: filling in the counters allocates itself.
        const double made = double(g_allocations.load() - start);
        state.counters["allocs"] = made;
        state.counters["allocs/event"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    }
    benchmark::State &state;
    long start;
};

// Press and release in turn: every event passes the de-duplication and is reported.
void BM_KeyPressRelease(benchmark::State &state)
{
    InputHook hook;
    hook.start();
    hook.setKeyCallback(sinkKey, nullptr);
    std::uint32_t message = kWmKeyDown;
    Allocations count(state);
    for (auto _ : state) {
        hook.keyboardEvent(kHcAction, message, 0x1C, kLlkhfExtended);
        message ^= kWmKeyDown ^ kWmKeyUp;
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_KeyPressRelease);

// A held key: the system's repeats are dropped by the pressed state.
void BM_KeyRepeat(benchmark::State &state)
{
    InputHook hook;
    hook.start();
    hook.setKeyCallback(sinkKey, nullptr);
    hook.keyboardEvent(kHcAction, kWmKeyDown, 0x1E, 0);
    Allocations count(state);
    for (auto _ : state)
        hook.keyboardEvent(kHcAction, kWmKeyDown, 0x1E, 0);
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_KeyRepeat);

// Keys the maps do not hold: a flat table answers 0 without inserting anything.
void BM_UnmappedKey(benchmark::State &state)
{
    InputHook hook;
    hook.start();
    hook.setKeyCallback(sinkKey, nullptr);
    std::uint32_t scan = 0x59;
    Allocations count(state);
    for (auto _ : state) {
        hook.keyboardEvent(kHcAction, kWmKeyDown, scan, 0);
        scan = scan == 0x7F ? 0x59 : scan + 1;
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_UnmappedKey);

// The Linux road: X key code to scan code, then the procedure.
void BM_X11KeyPressRelease(benchmark::State &state)
{
    InputHook hook;
    hook.start();
    hook.setKeyCallback(sinkKey, nullptr);
    const std::uint32_t keycodes[] = {38, 104, 62, 127};
    unsigned i = 0;
    Allocations count(state);
    for (auto _ : state) {
        const ScanCode sc = kEvdevToScan[keycodes[(i >> 1) & 3] - kXKeycodeOffset];
        hook.keyboardEvent(kHcAction, (i & 1) ? kWmKeyUp : kWmKeyDown, sc.scan, sc.extended ? kLlkhfExtended : 0);
        ++i;
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_X11KeyPressRelease);

void BM_MouseButton(benchmark::State &state)
{
    InputHook hook;
    hook.start();
    hook.setMouseCallback(sinkMouse, nullptr);
    std::uint32_t message = kWmLButtonDown;
    Allocations count(state);
    for (auto _ : state) {
        hook.mouseEvent(message, 10, 20);
        message = message == kWmMButtonUp ? kWmLButtonDown : message + 1;
    }
    benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_MouseButton);

class SceneRoot : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    Q_INVOKABLE void detectKeyboard(const QVariant &, const QVariant &) { ++calls; }
};

class Target : public HookTarget
{
public:
    QObject *sceneRoot() const override { return root; }
    QWidget *hookWindow() const override { return nullptr; }
    SceneRoot *root = nullptr;
};

// The whole road to the scene: procedure plus the posted call, which is where
// the allocations of a reported key are (the queued call's event and arguments).
void BM_KeyToQueuedSceneCall(benchmark::State &state)
{
    SceneRoot root;
    Target target;
    target.root = &root;
    InputHook hook;
    hook.start();
    hook.setKeyCallback(keyHookCallback, static_cast<HookTarget *>(&target));
    std::uint32_t message = kWmKeyDown;
    long pending = 0;
    Allocations count(state);
    for (auto _ : state) {
        hook.keyboardEvent(kHcAction, message, 0x1E, 0);
        message ^= kWmKeyDown ^ kWmKeyUp;
        if (++pending == 4096) {
            state.PauseTiming();
            QCoreApplication::processEvents();
            pending = 0;
            state.ResumeTiming();
        }
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KeyToQueuedSceneCall);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "bench_input_hook.moc"
