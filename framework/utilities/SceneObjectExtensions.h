/*
 * Wraps component lookup and response-list invocation so that callers get a callback or a log
 * entry instead of handling null themselves. Each lookup passes its result through Live, which
 * turns a component under destruction into null, before choosing a callback or logging. The
 * lookups return the pointer as well, so a caller that uses it still has to expect null.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/ResponseList.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace PlimsettGame::Utilities::Extensions {

// Component lookups on scene objects with callbacks and logged failures. A destroyed component
// counts as absent.
class SceneObjectExtensions {
public:
    // Invokes an authored response list; an absent one is reported, not invoked.
    template <typename List>
    static void Trigger(const engine::GameObject& gameObject, const List* responseEvent) {
        (void)gameObject;
        if (responseEvent == nullptr) {
            engine::Log::Warning(Source, "Tried to invoke a null ResponseEvent");
            return;
        }
        InvokeEmpty(*responseEvent);
    }
    template <typename T, typename List>
    static void Trigger(const engine::GameObject& gameObject, const List* responseEvent, const T& payload) {
        if (responseEvent == nullptr) {
            engine::Log::Warning(Source, "Tried to invoke a null ResponseEvent on " + gameObject.Name() +
                                             " with type '" + std::string(engine::TypeNameOf<T>()) +
                                             "' with the follwing payload: " + TextOf(payload));
            return;
        }
        responseEvent->Invoke(payload);
    }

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
            engine::Log::Error(Source, "Could not find " + std::string(engine::TypeNameOf<T>()) + " on " +
                                           gameObject.Name());
        }
        return component;
    }

    template <typename T, typename Found>
    static T* GetComponentRequired(const engine::GameObject& gameObject, Found callback) {
        // Delegates the lookup, so a missing component is logged once there and the callback is
        // skipped.
        T* component = GetComponentRequired<T>(gameObject);
        if (component != nullptr) {
            callback(*component);
        }
        return component;
    }

private:
    static constexpr std::string_view Source = "PlimsettGame.Utilities.Extensions.SceneObjectExtensions";

    template <typename List>
    static void InvokeEmpty(const List& list) {
        // The list's own signature decides at compile time: a list whose Invoke takes no argument
        // is called as it is.
        if constexpr (requires { list.Invoke(); }) {
            list.Invoke();
        } else {
            // The empty braces give a list that expects a payload a value-initialised one, for
            // example 0 for an int.
            list.Invoke({});
        }
    }

    template <typename T>
    static std::string TextOf(const T& payload) {
        // Picks the first form that fits T at compile time. Bool comes before the arithmetic
        // branch because it is arithmetic too and would print as 1 or 0; a float 1.5 prints as
        // 1.500000, and a type without ToString is shown by its type name.
        if constexpr (std::is_same_v<T, std::string>) {
            return payload;
        } else if constexpr (std::is_same_v<T, bool>) {
            return payload ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(payload);
        } else if constexpr (requires { payload.ToString(); }) {
            return payload.ToString();
        } else {
            return std::string(engine::TypeNameOf<T>());
        }
    }

    template <typename T>
    static T* Live(T* component) {
        if (component == nullptr) {
            return nullptr;
        }
        // The cast is dynamic so that T may also be an interface that does not derive from
        // engine::Object. A component that is no Object cannot be asked and is returned as live.
        const auto* asObject = dynamic_cast<const engine::Object*>(component);
        return asObject != nullptr && asObject->IsBeingDestroyed() ? nullptr : component;
    }
};

} // namespace PlimsettGame::Utilities::Extensions
