#pragma once
// A listener as the unit families and the unit controller keep them: one method of one object.
// Two listeners are equal when they name the same method of the same object, so that an object
// can remove exactly the listener it added. Nothing is allocated; the object must outlive its
// registration.

#include <type_traits>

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

} // namespace fp
