#pragma once
// A non-owning reference to a callable, for the solvers' root functions: the caller's object
// stays where it is and nothing is allocated per call.

#include <type_traits>
#include <utility>

namespace fp {

template <class Signature>
class TFunctionRef;

template <class R, class... Args>
class TFunctionRef<R(Args...)> {
public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TFunctionRef> &&
                                             std::is_invocable_r_v<R, F&, Args...>>>
  TFunctionRef(F&& f) noexcept // NOLINT(google-explicit-constructor): used like a function argument
      : FObject(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        FCall([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return FCall(FObject, std::forward<Args>(args)...); }

private:
  void* FObject;
  R (*FCall)(void*, Args...);
};

} // namespace fp
