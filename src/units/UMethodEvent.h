#pragma once
// Listeners as the unit families and the unit controller keep them: one method of one object.
// Two listeners are equal when they name the same method of the same object, so that an object
// can remove exactly the listener it added. The object must outlive its registration.

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace fp {

template <class... Args>
class TMethodEvent {
public:
  TMethodEvent() = default;

  // TMethodEvent<TUnitConvFamily&>::Of<&THandler::UnitChanged>(this)
  template <auto Method, class T>
  static TMethodEvent Of(T* Object) {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Of takes a method");
    TMethodEvent event;
    event.FObject = Object;
    event.FCall = &Call<Method, T>;
    return event;
  }

  explicit operator bool() const { return FCall != nullptr; }
  void operator()(Args... A) const { FCall(FObject, A...); }
  friend bool operator==(const TMethodEvent&, const TMethodEvent&) = default;

private:
  // One function per bound method: its address tells the methods apart.
  template <auto Method, class T>
  static void Call(void* Object, Args... A) {
    (static_cast<T*>(Object)->*Method)(A...);
  }

  void* FObject = nullptr;
  void (*FCall)(void*, Args...) = nullptr;
};

// Listeners in the order added; the same listener may be added more than once.
template <class... Args>
class TMethodEventList {
public:
  void Add(TMethodEvent<Args...> Listener) { FListeners.push_back(Listener); }

  // Removes the first listener equal to Listener, if any.
  void Delete(TMethodEvent<Args...> Listener) {
    const auto hit = std::find(FListeners.begin(), FListeners.end(), Listener);
    if (hit != FListeners.end())
      FListeners.erase(hit);
  }

  // Removes the last listener equal to Listener, if any: for listeners that mostly go in the
  // reverse order of their coming (a closed project's fields, from the last screen down), found
  // among the latest instead of after every listener that stays.
  void DeleteLatest(TMethodEvent<Args...> Listener) {
    const auto hit = std::find(FListeners.rbegin(), FListeners.rend(), Listener);
    if (hit != FListeners.rend())
      FListeners.erase(std::next(hit).base());
  }

  // Tells every listener registered at the call, each once and in order, even when one of them
  // adds or removes listeners while it is told.
  void Notify(Args... A) const {
    const std::vector<TMethodEvent<Args...>> listeners = FListeners;
    for (const TMethodEvent<Args...>& listener : listeners)
      listener(A...);
  }

private:
  std::vector<TMethodEvent<Args...>> FListeners;
};

} // namespace fp
