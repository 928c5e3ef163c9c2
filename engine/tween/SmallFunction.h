#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity>
class SmallFunction;

namespace detail {
template <typename T>
struct IsStdFunction : std::false_type {};
template <typename Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

// A null function pointer or an empty std::function; any other callable is never empty.
template <typename F>
bool IsEmptyCallable(const F& callable) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value) {
        return !callable;
    } else {
        return false;
    }
}
} // namespace detail

// A move-only callable kept inside a fixed buffer, so storing or calling it never allocates.
// A callable whose captures do not fit fails to compile instead of quietly reaching the heap:
// capture pointers, ids (engine::Ref) and a few values, not strings or containers.
// A null function pointer or an empty std::function makes an empty SmallFunction.
template <typename R, typename... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}

    template <typename F, typename Stored = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<Stored, SmallFunction> &&
                                          std::is_invocable_r_v<R, Stored&, Args...>>>
    SmallFunction(F&& callable) {
        static_assert(
            sizeof(Stored) <= Capacity,
            "the callable's captures are too large for this SmallFunction: capture a pointer, a Ref "
            "or a few values instead");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Stored>,
                      "the callable must move without throwing");
        if (detail::IsEmptyCallable(callable)) {
            return;
        }
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
        _ops = &OpsFor<Stored>::Table;
    }

    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    // Calling an empty SmallFunction is a programming error; callers test it first.
    R operator()(Args... args) { return _ops->invoke(_storage, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (_ops != nullptr) {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*relocate)(void* to, void* from) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    template <typename Stored>
    struct OpsFor {
        static R Invoke(void* storage, Args&&... args) {
            return std::invoke(*static_cast<Stored*>(storage), std::forward<Args>(args)...);
        }
        static void Relocate(void* to, void* from) noexcept {
            Stored* source = static_cast<Stored*>(from);
            ::new (to) Stored(std::move(*source));
            source->~Stored();
        }
        static void Destroy(void* storage) noexcept { static_cast<Stored*>(storage)->~Stored(); }
        static constexpr Ops Table{&Invoke, &Relocate, &Destroy};
    };

    void TakeFrom(SmallFunction& other) noexcept {
        if (other._ops != nullptr) {
            other._ops->relocate(_storage, other._storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

} // namespace engine
