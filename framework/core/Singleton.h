#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <string_view>

namespace PlimsettGame::Utilities {

// Base of every scene-wide manager: found in the scene or created on first use of Instance. The
// first one of a type to come to life stays (across scene loads unless dontDestroy is off); any
// later copy is destroyed with its whole scene object at once.
template <typename T>
class Singleton : public engine::Component {
public:
    bool dontDestroy = true;

    static T* Instance() {
        if (T* registered = _instance.Get()) {
            return registered;
        }
        if (T* found = engine::Runtime::Get().FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        engine::GameObject* holder = engine::GameObject::Create(std::string(ShortName()));
        T* created = holder->AddComponent<T>();
        _instance = created;
        return created;
    }

    // The active manager when there is one, without making one: the registered one is looked up,
    // not searched for among every object (as FindObjectOfType<T>() would find it).
    static T* Existing() {
        if (T* registered = _instance.Get()) {
            const engine::GameObject& holder = registered->GetGameObject();
            if (!holder.IsBeingDestroyed() && holder.ActiveInHierarchy()) {
                return registered;
            }
        }
        return engine::Runtime::Get().FindObjectOfType<T>();
    }

    // The authored field every manager shares; a manager's own declaration calls this first.
    template <typename Self>
    static void Declare(engine::TypeBuilder<Self>& type) {
        type.Field("dontDestroy", &Singleton::dontDestroy);
    }

    // The creation hook; a derived class that overrides it runs its own steps and then this one.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* registered = _instance.Get();
        if (registered == nullptr || registered == self) {
            _instance = self;
            if (dontDestroy) {
                engine::Object::DontDestroyOnLoad(&GetGameObject());
            }
            return;
        }
        engine::Object::DestroyImmediate(&GetGameObject());
    }

protected:
    static std::string_view ShortName() {
        const std::string_view full = engine::TypeNameOf<T>();
        const size_t dot = full.rfind('.');
        return dot == std::string_view::npos ? full : full.substr(dot + 1);
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace PlimsettGame::Utilities
