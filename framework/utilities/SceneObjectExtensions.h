#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <string>

namespace PlimsettGame::Utilities::Extensions {

// Component lookups on scene objects with callbacks and logged failures. A destroyed component
// counts as absent.
class SceneObjectExtensions {
public:
    template <typename T, typename Found>
    static T* GetComponent(const engine::GameObject& gameObject, Found callback) {
        T* component = Live(gameObject.GetComponent<T>());
        if (component != nullptr) {
            callback(*component);
        }
        return component;
    }

    template <typename T, typename Success, typename Failure>
    static T* GetComponent(const engine::GameObject& gameObject, Success success, Failure failure) {
        T* component = Live(gameObject.GetComponent<T>());
        if (component != nullptr) {
            success(*component);
        } else {
            failure();
        }
        return component;
    }

    template <typename T>
    static T* GetComponentRequired(const engine::GameObject& gameObject) {
        T* component = Live(gameObject.GetComponent<T>());
        if (component == nullptr) {
            engine::Log::Error("PlimsettGame.Utilities.Extensions.SceneObjectExtensions",
                               "Could not find " + std::string(engine::TypeNameOf<T>()) + " on " +
                                   gameObject.Name());
        }
        return component;
    }

    template <typename T, typename Found>
    static T* GetComponentRequired(const engine::GameObject& gameObject, Found callback) {
        T* component = GetComponentRequired<T>(gameObject);
        if (component != nullptr) {
            callback(*component);
        }
        return component;
    }

private:
    template <typename T>
    static T* Live(T* component) {
        if (component == nullptr) {
            return nullptr;
        }
        const auto* asObject = dynamic_cast<const engine::Object*>(component);
        return asObject != nullptr && asObject->IsBeingDestroyed() ? nullptr : component;
    }
};

} // namespace PlimsettGame::Utilities::Extensions
