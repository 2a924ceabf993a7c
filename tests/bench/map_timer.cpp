// Starts a command and tells how long it took from the fork until the X server mapped the
// command's first top-level window (or the first one whose name begins with a given text), and
// until something was first drawn into it; then ends the command. With --hold it keeps the
// command running until its own standard input closes, so that a script can look at the running
// process first.
//
// usage: zunta_map_timer [--name TITLE] [--hold] [--timeout SECONDS] -- COMMAND [ARGUMENT...]
// prints: mapped_ms=M drawn_ms=D|none pid=P window=0xW
// The command's standard output goes to this program's standard error, so that standard output
// carries only the line above.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string name;  // the beginning of the window's name; empty: any top-level window
  bool hold = false;
  double timeoutSeconds = 30.0;
  std::vector<char*> command;  // ends with nullptr
};

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionDeleter {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionDeleter>;

// What the X side knows: the root, the atoms it reads and whether damage can be watched.
struct Display {
  Connection connection;
  xcb_window_t root = 0;
  xcb_atom_t netWmName = 0;
  xcb_atom_t netWmPid = 0;
  xcb_atom_t utf8String = 0;
  uint8_t damageEvent = 0;  // 0: the server has no DAMAGE extension
};

void Usage() {
  std::fprintf(stderr,
               "usage: zunta_map_timer [--name TITLE] [--hold] [--timeout SECONDS] -- COMMAND "
               "[ARGUMENT...]\n");
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--hold") {
      options.hold = true;
    } else if (arg == "--name" && i + 1 < argc) {
      options.name = argv[++i];
    } else if (arg == "--timeout" && i + 1 < argc) {
      options.timeoutSeconds = std::atof(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  for (; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty() || options.timeoutSeconds <= 0) return std::nullopt;
  options.command.push_back(nullptr);
  return options;
}

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

uint8_t EnableDamage(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_damage_id);
  if (extension == nullptr || extension->present == 0) return 0;
  const Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
      c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
  if (!version) return 0;
  return static_cast<uint8_t>(extension->first_event + XCB_DAMAGE_NOTIFY);
}

std::optional<Display> OpenDisplay() {
  Display display;
  display.connection.reset(xcb_connect(nullptr, nullptr));
  xcb_connection_t* c = display.connection.get();
  if (const int error = xcb_connection_has_error(c); error != 0) {
    std::fprintf(stderr, "zunta_map_timer: cannot open the X display (xcb error %d)\n", error);
    return std::nullopt;
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  display.root = screen->root;
  display.netWmName = InternAtom(c, "_NET_WM_NAME");
  display.netWmPid = InternAtom(c, "_NET_WM_PID");
  display.utf8String = InternAtom(c, "UTF8_STRING");
  display.damageEvent = EnableDamage(c);
  // Top-level windows are the root's children: their creation and mapping come to us from here.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, display.root, XCB_CW_EVENT_MASK, &mask);
  // A round trip, so that the selection is in force before the command starts.
  const Reply<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  if (!sync) return std::nullopt;
  return display;
}

std::optional<std::string> TextProperty(const Display& display, xcb_window_t window,
                                        xcb_atom_t property, xcb_atom_t type) {
  xcb_connection_t* c = display.connection.get();
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
  if (!reply || reply->format != 8) return std::nullopt;
  const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(value, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

std::string WindowName(const Display& display, xcb_window_t window) {
  if (auto name = TextProperty(display, window, display.netWmName, display.utf8String)) {
    return *name;
  }
  return TextProperty(display, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).value_or("");
}

// The process that owns a window by its own word, or 0 when it does not say.
uint32_t WindowPid(const Display& display, xcb_window_t window) {
  xcb_connection_t* c = display.connection.get();
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, display.netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
  return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The signals that end this program: they are read from a descriptor, so that the command is
// ended with it instead of being left behind.
sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

int OpenSignalFd() {
  const sigset_t set = EndingSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  return signalfd(-1, &set, SFD_CLOEXEC);
}

pid_t StartCommand(const Options& options) {
  const pid_t pid = fork();
  if (pid == 0) {
    const sigset_t set = EndingSignals();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    // A group of its own, so that ending it also ends whatever it started.
    setpgid(0, 0);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(options.command[0], options.command.data());
    std::perror(options.command[0]);
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

int OpenPidFd(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void EndCommand(pid_t pid, int pidFd) {
  kill(-pid, SIGTERM);
  pollfd ended{pidFd, POLLIN, 0};
  if (pidFd < 0 || poll(&ended, 1, 5000) <= 0) kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// What the wait saw of the window it looked for.
struct Sighting {
  xcb_window_t window = 0;
  double mappedMs = -1;
  double drawnMs = -1;
};

class WindowWatch {
 public:
  WindowWatch(const Display& display, const Options& options, pid_t pid)
      : display_(display), options_(options), pid_(pid) {}

  // Handles one event; true once the window is mapped and drawn into.
  bool Handle(const xcb_generic_event_t* event, Clock::time_point start) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      Watch(reinterpret_cast<const xcb_create_notify_event_t*>(event)->window);
    } else if (type == XCB_MAP_NOTIFY && sighting_.window == 0) {
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
      if (map->event == display_.root && Wanted(map->window)) {
        sighting_.window = map->window;
        sighting_.mappedMs = MillisecondsSince(start);
        // A drawing that came before the map (none is expected) counts as drawn at the map.
        if (drawnBeforeMap_.count(map->window) != 0) sighting_.drawnMs = sighting_.mappedMs;
      }
    } else if (display_.damageEvent != 0 && type == display_.damageEvent) {
      const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
      if (damage->drawable == sighting_.window && sighting_.drawnMs < 0) {
        sighting_.drawnMs = MillisecondsSince(start);
      } else if (sighting_.window == 0) {
        drawnBeforeMap_.insert(damage->drawable);
      }
    }
    return sighting_.window != 0 && (sighting_.drawnMs >= 0 || display_.damageEvent == 0);
  }

  const Sighting& Seen() const { return sighting_; }

 private:
  void Watch(xcb_window_t window) {
    if (display_.damageEvent == 0) return;
    xcb_connection_t* c = display_.connection.get();
    xcb_damage_create(c, xcb_generate_id(c), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(c);
  }

  bool Wanted(xcb_window_t window) const {
    // The command's group holds whatever it started, so a wrapper such as strace may stand first.
    const auto owner = static_cast<pid_t>(WindowPid(display_, window));
    if (owner != 0 && owner != pid_ && getpgid(owner) != pid_) return false;
    // A caption may carry more after the title, as the main window's carries the pseudonym.
    return options_.name.empty() || WindowName(display_, window).starts_with(options_.name);
  }

  const Display& display_;
  const Options& options_;
  const pid_t pid_;
  Sighting sighting_;
  std::set<xcb_window_t> drawnBeforeMap_;
};

enum class WaitEnd { kSeen, kCommandEnded, kTimedOut, kDisplayLost, kSignalled };

// Reads X events until the window is mapped and drawn, the command ends or the time is up. A
// window mapped but never drawn into is reported after a second as mapped only.
WaitEnd WaitForWindow(const Display& display, WindowWatch& watch, int pidFd, int signalFd,
                      Clock::time_point start, double timeoutSeconds) {
  xcb_connection_t* c = display.connection.get();
  const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(timeoutSeconds));
  std::optional<Clock::time_point> drawDeadline;
  while (true) {
    while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
      if (watch.Handle(event.get(), start)) return WaitEnd::kSeen;
    }
    if (xcb_connection_has_error(c) != 0) return WaitEnd::kDisplayLost;
    if (watch.Seen().window != 0 && !drawDeadline) {
      drawDeadline = Clock::now() + std::chrono::seconds(1);
    }
    const auto until = drawDeadline ? std::min(deadline, *drawDeadline) : deadline;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return drawDeadline ? WaitEnd::kSeen : WaitEnd::kTimedOut;
    std::array<pollfd, 3> fds{
        {{xcb_get_file_descriptor(c), POLLIN, 0}, {signalFd, POLLIN, 0}, {pidFd, POLLIN, 0}}};
    poll(fds.data(), fds.size(), static_cast<int>(left.count()) + 1);
    if ((fds[1].revents & POLLIN) != 0) return WaitEnd::kSignalled;
    if ((fds[2].revents & POLLIN) != 0) return WaitEnd::kCommandEnded;
  }
}

// Until standard input closes, an ending signal comes, or the command ends by itself.
void HoldCommand(int pidFd, int signalFd) {
  char buffer[256];
  while (true) {
    std::array<pollfd, 3> fds{
        {{STDIN_FILENO, POLLIN, 0}, {signalFd, POLLIN, 0}, {pidFd, POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), -1) < 0) return;
    if ((fds[1].revents & POLLIN) != 0 || (fds[2].revents & POLLIN) != 0) return;
    if ((fds[0].revents & (POLLIN | POLLHUP)) != 0 &&
        read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
      return;
    }
  }
}

const char* WaitEndText(WaitEnd end) {
  switch (end) {
    case WaitEnd::kSeen:
      return "the window was seen";
    case WaitEnd::kCommandEnded:
      return "the command ended before its window was mapped";
    case WaitEnd::kTimedOut:
      return "no window was mapped in time";
    case WaitEnd::kDisplayLost:
      return "the X connection was lost";
    case WaitEnd::kSignalled:
      return "ended by a signal before the window was mapped";
  }
  return "";
}

void Report(const Sighting& seen, pid_t pid) {
  std::printf("mapped_ms=%.2f ", seen.mappedMs);
  if (seen.drawnMs >= 0) {
    std::printf("drawn_ms=%.2f ", seen.drawnMs);
  } else {
    std::printf("drawn_ms=none ");
  }
  std::printf("pid=%d window=0x%x\n", static_cast<int>(pid), seen.window);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    Usage();
    return 64;
  }
  std::optional<Display> display = OpenDisplay();
  if (!display) return 69;
  const int signalFd = OpenSignalFd();
  const Clock::time_point start = Clock::now();
  const pid_t pid = StartCommand(*options);
  if (pid < 0) {
    std::perror("fork");
    return 71;
  }
  const int pidFd = OpenPidFd(pid);
  WindowWatch watch(*display, *options, pid);
  const WaitEnd end =
      WaitForWindow(*display, watch, pidFd, signalFd, start, options->timeoutSeconds);
  display.reset();
  if (end != WaitEnd::kSeen) {
    std::fprintf(stderr, "zunta_map_timer: %s\n", WaitEndText(end));
    EndCommand(pid, pidFd);
    return 1;
  }
  Report(watch.Seen(), pid);
  if (options->hold) HoldCommand(pidFd, signalFd);
  EndCommand(pid, pidFd);
  if (pidFd >= 0) close(pidFd);
  return 0;
}
