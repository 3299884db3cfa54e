#pragma once
// Large plain data freed on a thread of its own. A report of a hundred selections holds some
// hundred thousand small objects on its laid-out pages; freed on the window's thread they held the
// window still for a tenth of a second and more, when the project closed or a new report took the
// place of the shown one. Only data that no widget and no other thread reads any more is handed
// over, and nothing with a QObject in it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace fp {

// Frees what it is handed on its thread, in the order handed. Its end waits until everything
// handed is freed, so that a program that ends in the middle of a free ends with nothing lost and
// nothing freed twice (a free takes a fraction of a second).
class TWorkerFree {
public:
  TWorkerFree();
  ~TWorkerFree();
  TWorkerFree(const TWorkerFree&) = delete;
  TWorkerFree& operator=(const TWorkerFree&) = delete;

  // Takes Value over and frees it on the thread; Freed, when given, is called there after it.
  template <class T>
  void Hand(T&& Value, std::function<void()> Freed = {}) {
    auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(Value));
    HandFree([held = std::move(held)]() mutable { held.reset(); }, std::move(Freed));
  }
  // Waits until everything handed so far is freed.
  void Wait();

private:
  struct TFree {
    std::function<void()> Free;
    std::function<void()> Freed;
  };
  void HandFree(std::function<void()> Free, std::function<void()> Freed);
  void Run();

  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TFree> FWaiting;
  bool FBusy = false;
  bool FStop = false;
  std::thread FThread;
};

// The program's one, made at its first use and ended with the process.
TWorkerFree& ProgramWorkerFree();

} // namespace fp
