// A window manager for the tests under a virtual X server that maps every window a set time after
// the window asked to be mapped, as the manager of a busy desktop does: what a program draws into
// a window before the window system exposes it reaches no screen, and this manager makes that
// moment come late every time instead of now and then. It writes "ready" once it manages the
// display and runs until it is ended.
//   slow-window-manager <milliseconds>

#include <X11/Xlib.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

bool GOtherManager = false;

int OnError(Display*, XErrorEvent* Error) {
  // Only the selection of the root's redirection can fail: another manager holds it.
  if (Error->error_code == BadAccess)
    GOtherManager = true;
  return 0;
}

struct TPendingMap {
  Window Target;
  std::chrono::steady_clock::time_point Due;
};

} // namespace

int main(int argc, char** argv) {
  const long delayMs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 300;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display to manage\n");
    return 1;
  }
  XSetErrorHandler(OnError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  if (GOtherManager) {
    std::fprintf(stderr, "another window manager runs on the display\n");
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);

  std::deque<TPendingMap> pending;
  const int connection = ConnectionNumber(display);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapRequest) {
        pending.push_back({event.xmaprequest.window, std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs)});
      } else if (event.type == ConfigureRequest) {
        const XConfigureRequestEvent& request = event.xconfigurerequest;
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
      }
    }
    const auto now = std::chrono::steady_clock::now();
    while (!pending.empty() && pending.front().Due <= now) {
      XMapWindow(display, pending.front().Target);
      pending.pop_front();
    }
    XFlush(display);
    // Sleeps until the display has news or the next map is due.
    fd_set read;
    FD_ZERO(&read);
    FD_SET(connection, &read);
    timeval wait{1, 0};
    if (!pending.empty()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(pending.front().Due - now).count();
      wait.tv_sec = static_cast<long>(left / 1000000);
      wait.tv_usec = static_cast<long>(left % 1000000);
    }
    select(connection + 1, &read, nullptr, nullptr, &wait);
  }
}
