// Measures how long a program's window goes without answering, as a window manager sees it: the
// window is asked _NET_WM_PING every few milliseconds and answers only when its thread runs its
// events, so the time from a ping to its answer is the time the window was frozen. Beside it, the
// CPU the window's thread and the whole process spent and the process's resident memory are read
// from /proc.
//   window-freeze <pid> [ping interval in ms, 10]
// It runs until it is ended (SIGINT or SIGTERM) and writes one line a ping and one a tenth of a
// second, each led by the wall-clock time in seconds, so that a driving script can cut the record
// at the times of its own actions:
//   P <time sent> <milliseconds to the answer>
//   C <time> <window thread's CPU ms> <process CPU ms> <resident KiB>
// A ping not answered when the measurement ends is written with the time it has waited so far.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t gEnd = 0;

void OnEnd(int) { gEnd = 1; }

// A ping sent to a window that has just gone fails; the measurement goes on.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

double WallSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU milliseconds (user and system) of a /proc stat file; -1 when it cannot be read.
double CpuMilliseconds(const std::string& StatFile) {
  std::ifstream in(StatFile);
  std::string text;
  if (!std::getline(in, text))
    return -1.0;
  // The command name may hold spaces; the fields after it are counted from its closing bracket.
  const auto close = text.rfind(')');
  if (close == std::string::npos)
    return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;)
    values.push_back(value);
  // utime and stime are the 14th and 15th fields of the file, the 12th and 13th after the name.
  if (values.size() < 13)
    return -1.0;
  const double ticks = std::strtod(values[11].c_str(), nullptr) + std::strtod(values[12].c_str(), nullptr);
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long ResidentKib(int Pid) {
  std::ifstream in("/proc/" + std::to_string(Pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

bool AnswersPing(Display* X, Window W, Atom Ping) {
  Atom* atoms = nullptr;
  int count = 0;
  if (XGetWMProtocols(X, W, &atoms, &count) == 0)
    return false;
  bool found = false;
  for (int i = 0; i < count; ++i)
    found = found || atoms[i] == Ping;
  XFree(atoms);
  return found;
}

long WindowPid(Display* X, Window W, Atom PidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(X, W, PidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
      data != nullptr) {
    if (items == 1 && format == 32)
      pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// The largest viewable window of the process that answers pings, searched in the whole tree
// (the window manager puts the program's windows in frames of its own); None when there is none.
Window FindWindow(Display* X, Window Root, long Pid, Atom PidAtom, Atom Ping) {
  Window best = None;
  long bestArea = 0;
  std::vector<Window> pending{Root};
  while (!pending.empty()) {
    const Window w = pending.back();
    pending.pop_back();
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(X, w, &root, &parent, &children, &count) != 0) {
      for (unsigned int i = 0; i < count; ++i)
        pending.push_back(children[i]);
      if (children != nullptr)
        XFree(children);
    }
    if (w == Root || WindowPid(X, w, PidAtom) != Pid || !AnswersPing(X, w, Ping))
      continue;
    XWindowAttributes a{};
    if (XGetWindowAttributes(X, w, &a) == 0 || a.map_state != IsViewable)
      continue;
    const long area = static_cast<long>(a.width) * a.height;
    if (area > bestArea) {
      best = w;
      bestArea = area;
    }
  }
  return best;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: window-freeze <pid> [ping interval in ms]\n");
    return 2;
  }
  const long pid = std::strtol(argv[1], nullptr, 10);
  const double interval = (argc == 3 ? std::strtod(argv[2], nullptr) : 10.0) / 1000.0;
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) {
    std::fprintf(stderr, "window-freeze: no X display\n");
    return 1;
  }
  std::signal(SIGINT, OnEnd);
  std::signal(SIGTERM, OnEnd);
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(x);
  const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
  const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(x, "_NET_WM_PING", False);
  // The answers are sent to the root window for those who listen to its structure (Qt's) or its
  // substructure (as window managers answer).
  XSelectInput(x, root, StructureNotifyMask | SubstructureNotifyMask);
  const std::string threadStat = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat";
  const std::string processStat = "/proc/" + std::to_string(pid) + "/stat";

  Window window = None;
  std::map<long, double> waiting; // ping number -> time sent
  long next = 1;
  double nextPing = 0.0, nextSample = 0.0;
  while (gEnd == 0) {
    const double now = WallSeconds();
    if (now >= nextSample) {
      const double processCpu = CpuMilliseconds(processStat);
      if (processCpu < 0.0)
        break; // the process has ended
      std::printf("C %.4f %.1f %.1f %ld\n", now, CpuMilliseconds(threadStat), processCpu,
                  ResidentKib(static_cast<int>(pid)));
      nextSample = now + 0.1;
      if (window == None) {
        window = FindWindow(x, root, pid, pidAtom, ping);
        if (window != None)
          std::fprintf(stderr, "window-freeze: pinging window 0x%lx\n", window);
      }
    }
    if (window != None && now >= nextPing) {
      XEvent e{};
      e.xclient.type = ClientMessage;
      e.xclient.window = window;
      e.xclient.message_type = protocols;
      e.xclient.format = 32;
      e.xclient.data.l[0] = static_cast<long>(ping);
      e.xclient.data.l[1] = next; // the timestamp's place, echoed back: the ping's number
      e.xclient.data.l[2] = static_cast<long>(window);
      // A window gone (a dialog closed, the program ended) only makes this request fail.
      XSendEvent(x, window, False, NoEventMask, &e);
      XFlush(x);
      waiting[next++] = now;
      nextPing = now + interval;
    }
    while (XPending(x) > 0) {
      XEvent e{};
      XNextEvent(x, &e);
      if (e.type != ClientMessage || static_cast<Atom>(e.xclient.data.l[0]) != ping)
        continue;
      const auto sent = waiting.find(e.xclient.data.l[1]);
      if (sent == waiting.end())
        continue;
      std::printf("P %.4f %.1f\n", sent->second, (WallSeconds() - sent->second) * 1000.0);
      waiting.erase(sent);
    }
    std::fflush(stdout);
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    ::poll(&fd, 1, 1);
  }
  const double end = WallSeconds();
  for (const auto& [number, sent] : waiting)
    std::printf("P %.4f %.1f\n", sent, (end - sent) * 1000.0);
  std::fflush(stdout);
  XCloseDisplay(x);
  return 0;
}
