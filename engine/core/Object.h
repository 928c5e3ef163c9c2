#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;

// Identity of a live engine object: a slot and the generation it was given.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything the engine can destroy and refer to weakly: scene objects, components and
// data assets. An object registers in the engine's registry for its whole life.
class Object {
public:
    // What an object is, so the engine tells scene objects and components apart without a
    // run-time type check.
    enum class Kind : uint8_t { Other, GameObject, Component };

    Object() : Object(Kind::Other) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    // Destroys at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys now: disable and destroy hooks run, nothing later runs on it.
    static void DestroyImmediate(Object* object);
    // Keeps a root scene object across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Looks an object up by id; nullptr once it is destroyed.
    static Object* Find(ObjectId id);

    // True once destruction has begun (also while its destroy hooks run).
    bool IsBeingDestroyed() const { return _destroying; }

    Kind ObjectKind() const { return _kind; }

    // Scene objects, components and assets come from the engine's slabs (see SlabAllocator).
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes) noexcept;
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    // The unsized global forms: sized deallocation is not on in every compiler the project uses.
    static void operator delete(void* block, size_t /*bytes*/, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

protected:
    explicit Object(Kind kind);

    // Called once by the engine when the object is destroyed; frees what it owns in the scene.
    virtual void OnDestroyRequested() {}

private:
    friend class GameObject;
    friend class LifeCycle;
    friend class ObjectRegistry;
    friend class Scheduler;
    ObjectId _id;
    std::string _name;
    Kind _kind;
    bool _destroying = false;
    bool _destroyQueued = false;
};

// A weak reference: reads as absent once the object is destroyed.
template <typename T>
class Ref {
public:
    constexpr Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object != nullptr ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : _id(static_cast<const Object&>(object).Id()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : _id(other.Id()) {}

    T* Get() const {
        Object* object = _id.generation != 0 ? Object::Find(_id) : nullptr;
        return static_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* object) const { return Get() == object; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

private:
    ObjectId _id;
};

} // namespace engine
