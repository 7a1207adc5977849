// Times a program's start from outside it: starts the program on the X display, follows the X server's
// damage reports on the root window, takes a picture of the screen after each, and, once the screen has
// stayed still, names the first picture that already matched the settled screen. Then reads the
// program's resident memory and thread count from /proc, ends it and prints the figures as key=value
// lines. Nothing the program says about itself is used.
//
//   zelvat_startup_probe [--settle SECONDS] [--timeout SECONDS] -- PROGRAM [ARGUMENTS...]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Picture = std::vector<std::uint32_t>;

struct Options {
    double settleSeconds = 1.5;
    double timeoutSeconds = 15.0;
    // Share of the screen's pixels that may differ from the settled screen (a text cursor's blink).
    double tolerance = 0.0002;
    char** program = nullptr;
};

struct Sample {
    Clock::time_point when;
    Picture picture;
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "zelvat_startup_probe: %s\n", why.c_str());
    std::exit(2);
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--" && i + 1 < argc) {
            options.program = argv + i + 1;
            return options;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        const double value = std::strtod(argv[++i], nullptr);
        if (argument == "--settle")
            options.settleSeconds = value;
        else if (argument == "--timeout")
            options.timeoutSeconds = value;
        else if (argument == "--tolerance")
            options.tolerance = value;
        else
            return std::nullopt;
    }
    return std::nullopt;
}

class Screen {
public:
    Screen() : _connection(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(_connection))
            Fail("no X display (run under xvfb-run)");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data;
        _root = screen->root;
        _width = screen->width_in_pixels;
        _height = screen->height_in_pixels;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(_connection, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            Fail("the X server has no DAMAGE extension");
        _damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            _connection,
            xcb_damage_query_version(_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        // Damage on the root window reports drawing into every window on it.
        _damage = xcb_generate_id(_connection);
        xcb_damage_create(_connection, _damage, _root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        // The pointer in the screen's corner, off every control: left at the centre, it stood over whatever
        // was drawn there (a list's row), whose hover look came a frame after the program's first picture.
        xcb_warp_pointer(_connection, XCB_NONE, _root, 0, 0, 0, 0, 0, 0);
        xcb_flush(_connection);
    }
    ~Screen() { xcb_disconnect(_connection); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Waits up to `timeout` for damage; true when some came, which is then cleared so the next is reported.
    bool WaitForDamage(std::chrono::milliseconds timeout) {
        pollfd descriptor{xcb_get_file_descriptor(_connection), POLLIN, 0};
        bool damaged = DrainEvents();
        if (!damaged && poll(&descriptor, 1, static_cast<int>(timeout.count())) > 0)
            damaged = DrainEvents();
        if (damaged) {
            xcb_damage_subtract(_connection, _damage, XCB_NONE, XCB_NONE);
            xcb_flush(_connection);
        }
        return damaged;
    }

    Picture Take() {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(
                _connection,
                xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, _root, 0, 0, _width, _height, ~0U),
                nullptr),
            &std::free);
        if (!image)
            Fail("could not read the screen");
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
        const std::size_t count = static_cast<std::size_t>(xcb_get_image_data_length(image.get())) / 4;
        return Picture(pixels, pixels + count);
    }

private:
    bool DrainEvents() {
        bool damaged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(_connection)) {
            if ((event->response_type & 0x7F) == _damageEvent)
                damaged = true;
            std::free(event);
        }
        if (xcb_connection_has_error(_connection))
            Fail("lost the X display");
        return damaged;
    }

    xcb_connection_t* _connection;
    xcb_window_t _root = 0;
    std::uint16_t _width = 0;
    std::uint16_t _height = 0;
    std::uint8_t _damageEvent = 0;
    xcb_damage_damage_t _damage = 0;
};

double DifferingShare(const Picture& a, const Picture& b) {
    if (a.size() != b.size() || a.empty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += ((a[i] ^ b[i]) & 0x00FFFFFFU) != 0;
    return static_cast<double>(differing) / static_cast<double>(a.size());
}

pid_t Start(char** program) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    if (child < 0)
        Fail("could not start the program");
    return child;
}

// A field of /proc/<pid>/status, such as "VmRSS" (in kB) or "Threads"; -1 when absent.
long StatusField(pid_t process, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

bool Exited(pid_t process) {
    int status = 0;
    return waitpid(process, &status, WNOHANG) == process;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options)
        Fail(
            "usage: zelvat_startup_probe [--settle S] [--timeout S] [--tolerance SHARE] -- PROGRAM "
            "[ARGS...]");
    Screen screen;
    const Picture empty = screen.Take();

    const auto settle = std::chrono::duration<double>(options->settleSeconds);
    const auto timeout = std::chrono::duration<double>(options->timeoutSeconds);
    const Clock::time_point started = Clock::now();
    const pid_t program = Start(options->program);
    std::vector<Sample> samples;
    Clock::time_point lastDamage = started;
    while (Clock::now() - started < timeout) {
        if (Exited(program))
            Fail("the program ended before its screen settled");
        if (screen.WaitForDamage(std::chrono::milliseconds(20))) {
            lastDamage = Clock::now();
            samples.push_back({lastDamage, screen.Take()});
        } else if (!samples.empty() && Clock::now() - lastDamage >= settle) {
            break;
        }
    }
    const Picture settled = screen.Take();
    if (DifferingShare(settled, empty) == 0.0)
        Fail("the program never drew on the screen");

    long long firstFrameUs = -1;
    for (const Sample& sample : samples) {
        if (DifferingShare(sample.picture, settled) <= options->tolerance) {
            firstFrameUs =
                std::chrono::duration_cast<std::chrono::microseconds>(sample.when - started).count();
            break;
        }
    }
    const long residentKiB = StatusField(program, "VmRSS");
    const long threads = StatusField(program, "Threads");
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    if (firstFrameUs < 0)
        Fail("no frame matched the settled screen");

    std::printf("first_frame_us=%lld\nresident_kib=%ld\nthreads=%ld\nframes=%zu\n", firstFrameUs, residentKiB,
                threads, samples.size());
    return 0;
}
