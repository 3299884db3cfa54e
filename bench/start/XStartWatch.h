#pragma once
// The end of a start on an X display as the user meets it, watched from outside the process that
// starts, so that the process measured is the real program, unchanged:
//  1. its main window (a window of the process's own of the normal kind, so not its splash) is
//     viewable: the server has sent it its exposure;
//  2. the window has answered two pings of the window manager's kind sent after that. Qt answers a
//     ping as it reads it, which may be in the same turn of its event loop as the exposure, before
//     the painting; the second ping is read only once that turn has ended, so its answer comes
//     after the window's first painting;
//  3. then the whole process has gone quiet: for QuietMs together none of its threads had work to
//     do (each one asleep, none runnable or waiting for the disk) and its CPU time stood still.
//     What the start runs beside its window (the preparation of the refrigerants on a thread of
//     its own) is counted until it has ended, as the user's machine pays it while the window
//     comes up.
// The measure is the process's CPU time (all its threads, ended ones too, user and system) at the
// beginning of that quiet stretch, read from the kernel's clock of the process, which waiting for
// a processor does not advance; the CPU time at 2 is given too.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <poll.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fp::bench {

struct TWatchedStart {
  // Process CPU seconds when the window had been drawn (2), and when it went quiet after (3).
  double DrawnCpu = 0.0;
  double QuietCpu = 0.0;
  // Seconds from the process's start (as the caller's clock took it) to 2.
  double DrawnWall = 0.0;
  // Empty when the start was watched to its end; else why not.
  std::string Why;
};

class TXStartWatch {
public:
  TXStartWatch() : FX(XOpenDisplay(nullptr)) {
    if (FX == nullptr)
      return;
    // A window that goes while it is looked at only makes that request fail.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    FRoot = DefaultRootWindow(FX);
    FPidAtom = XInternAtom(FX, "_NET_WM_PID", False);
    FProtocols = XInternAtom(FX, "WM_PROTOCOLS", False);
    FPing = XInternAtom(FX, "_NET_WM_PING", False);
    FType = XInternAtom(FX, "_NET_WM_WINDOW_TYPE", False);
    FNormal = XInternAtom(FX, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    // Qt sends its answers to the root window for those who listen to its structure (a window
    // manager listens to its substructure).
    XSelectInput(FX, FRoot, StructureNotifyMask | SubstructureNotifyMask);
  }
  ~TXStartWatch() {
    if (FX != nullptr)
      XCloseDisplay(FX);
  }
  TXStartWatch(const TXStartWatch&) = delete;
  TXStartWatch& operator=(const TXStartWatch&) = delete;

  bool Usable() const { return FX != nullptr; }

  // Watches process Pid, started at Started, to the end described above; gives up after Limit.
  TWatchedStart Watch(pid_t Pid, std::chrono::steady_clock::time_point Started,
                      std::chrono::seconds Limit = std::chrono::seconds(60), int QuietMs = 25) {
    TWatchedStart result;
    clockid_t clock{};
    if (::clock_getcpuclockid(Pid, &clock) != 0) {
      result.Why = "the process's CPU clock cannot be read";
      return result;
    }
    const auto late = [&] { return std::chrono::steady_clock::now() - Started > Limit; };
    Window window = None;
    while (window == None) {
      if (late() || !Alive(Pid)) {
        result.Why = "no main window was shown";
        return result;
      }
      window = MainWindow(Pid);
      if (window == None)
        ::usleep(2000);
    }
    for (long ping = 1; ping <= 2; ++ping)
      if (!Pinged(window, ping, late)) {
        result.Why = "the main window did not answer";
        return result;
      }
    result.DrawnCpu = CpuSeconds(clock);
    result.DrawnWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    // Quiet: every sample of QuietMs found every thread asleep and the CPU time where it stood.
    double quietSince = -1.0;
    auto quietStart = std::chrono::steady_clock::now();
    while (true) {
      if (late()) {
        result.Why = "the process did not go quiet";
        return result;
      }
      const double cpu = CpuSeconds(clock);
      const bool asleep = AllThreadsAsleep(Pid);
      if (cpu < 0.0) {
        result.Why = "the process ended before it went quiet";
        return result;
      }
      const auto now = std::chrono::steady_clock::now();
      // A stretch in which the process spent CPU was not quiet (a thread may run between samples).
      if (!asleep || (quietSince >= 0.0 && cpu - quietSince > 0.0002)) {
        quietSince = -1.0;
      } else if (quietSince < 0.0) {
        quietSince = cpu;
        quietStart = now;
      } else if (now - quietStart >= std::chrono::milliseconds(QuietMs)) {
        result.QuietCpu = quietSince;
        return result;
      }
      ::usleep(1000);
    }
  }

private:
  static bool Alive(pid_t Pid) { return ::access(("/proc/" + std::to_string(Pid)).c_str(), F_OK) == 0; }

  static double CpuSeconds(clockid_t Clock) {
    timespec now{};
    if (::clock_gettime(Clock, &now) != 0)
      return -1.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }

  // Whether every thread of Pid sleeps waiting for an event (state S, or I for an idle kernel
  // thread); a thread running, runnable or waiting for the disk has work. False when none is read.
  static bool AllThreadsAsleep(pid_t Pid) {
    const std::string tasks = "/proc/" + std::to_string(Pid) + "/task";
    DIR* folder = ::opendir(tasks.c_str());
    if (folder == nullptr)
      return false;
    int read = 0;
    bool asleep = true;
    while (const dirent* entry = ::readdir(folder)) {
      if (entry->d_name[0] == '.')
        continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/stat");
      std::string text;
      if (!std::getline(stat, text))
        continue; // the thread has just ended
      // The state follows the command name, which may hold spaces, after its closing bracket.
      const auto close = text.rfind(')');
      if (close == std::string::npos || close + 2 >= text.size())
        continue;
      ++read;
      const char state = text[close + 2];
      asleep = asleep && (state == 'S' || state == 'I');
    }
    ::closedir(folder);
    return asleep && read > 0;
  }

  long CardinalProperty(Window W, Atom Property) const {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(FX, W, Property, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      if (items >= 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
      XFree(data);
    }
    return value;
  }

  bool AnswersPing(Window W) const {
    Atom* atoms = nullptr;
    int count = 0;
    if (XGetWMProtocols(FX, W, &atoms, &count) == 0)
      return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
      found = found || atoms[i] == FPing;
    XFree(atoms);
    return found;
  }

  // The largest viewable window of Pid of the normal kind that answers pings, searched in the
  // whole tree (a window manager puts the windows in frames of its own); None while there is none.
  Window MainWindow(pid_t Pid) const {
    Window best = None;
    long bestArea = 0;
    std::vector<Window> pending{FRoot};
    while (!pending.empty()) {
      const Window w = pending.back();
      pending.pop_back();
      Window root = None, parent = None, *children = nullptr;
      unsigned int count = 0;
      if (XQueryTree(FX, w, &root, &parent, &children, &count) != 0) {
        pending.insert(pending.end(), children, children + count);
        if (children != nullptr)
          XFree(children);
      }
      if (w == FRoot || CardinalProperty(w, FPidAtom) != Pid ||
          static_cast<Atom>(CardinalProperty(w, FType)) != FNormal || !AnswersPing(w))
        continue;
      XWindowAttributes a{};
      if (XGetWindowAttributes(FX, w, &a) == 0 || a.map_state != IsViewable)
        continue;
      if (const long area = static_cast<long>(a.width) * a.height; area > bestArea) {
        best = w;
        bestArea = area;
      }
    }
    return best;
  }

  // Sends ping number Number to W and waits for its answer; false when none came in time.
  template <class Late>
  bool Pinged(Window W, long Number, const Late& IsLate) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = W;
    e.xclient.message_type = FProtocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(FPing);
    e.xclient.data.l[1] = Number; // the timestamp's place, echoed back
    e.xclient.data.l[2] = static_cast<long>(W);
    XSendEvent(FX, W, False, NoEventMask, &e);
    XFlush(FX);
    while (!IsLate()) {
      while (XPending(FX) > 0) {
        XEvent answer{};
        XNextEvent(FX, &answer);
        if (answer.type == ClientMessage && static_cast<Atom>(answer.xclient.data.l[0]) == FPing &&
            answer.xclient.data.l[1] == Number && static_cast<Window>(answer.xclient.data.l[2]) == W)
          return true;
      }
      pollfd fd{ConnectionNumber(FX), POLLIN, 0};
      ::poll(&fd, 1, 5);
    }
    return false;
  }

  Display* FX = nullptr;
  Window FRoot = None;
  Atom FPidAtom = None, FProtocols = None, FPing = None, FType = None, FNormal = None;
};

} // namespace fp::bench
