#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace PlimsettGame::Managers {

// The idle instances of one pooled template, parked as inactive children of their manager's
// object. T is the component a caller works with (or engine::GameObject for whole objects).
// Take is last in, first out, so the most recently returned (cache-warm) instance goes out
// first. An empty pool grows by one instance instead of failing its caller. Instances are never
// destroyed here; one that died with whatever held it simply drops out of the counts.
template <typename T>
class ObjectPool {
    static_assert(std::is_same_v<T, engine::GameObject> || std::is_base_of_v<engine::Component, T>,
                  "pools hold scene objects or components");

public:
    // Makes `amount` instances one after another, each a child of `home` (keeping the
    // template's local placement), listed idle and set inactive. `owner` names the manager in
    // log lines. A template without the pooled component is reported once and makes nothing.
    void Fill(const engine::Template* source, int amount, engine::Transform& home, std::string_view owner) {
        if (amount <= 0) {
            return;
        }
        _idle.reserve(_idle.size() + static_cast<size_t>(amount));
        _made.reserve(_made.size() + static_cast<size_t>(amount));
        for (int i = 0; i < amount; ++i) {
            T* item = Make(source, home, owner);
            if (item == nullptr) {
                return;
            }
            _idle.emplace_back(item);
            ObjectOf(*item).SetActive(false);
        }
    }

    // Hands out the most recently returned instance, active, still parked under `home`; the
    // caller places it. An empty pool makes one more (with a warning, since the authored amount
    // was too small). Null only when nothing can be made (no usable template).
    T* Take(const engine::Template* source, engine::Transform& home, std::string_view owner) {
        while (!_idle.empty()) {
            T* item = _idle.back().Get();
            _idle.pop_back();
            if (item != nullptr && !ObjectOf(*item).IsBeingDestroyed()) {
                ObjectOf(*item).SetActive(true);
                return item;
            }
        }
        engine::Log::Warning(owner, "Pool of " + TemplateName(source) + " ran dry; making one more instance");
        T* item = Make(source, home, owner);
        if (item != nullptr) {
            ObjectOf(*item).SetActive(true);
        }
        return item;
    }

    // Parks `item` under `home` at local position zero (local rotation identity when
    // `resetRotation`), lists it idle and sets it inactive. An instance that is already idle is
    // left alone, so two returns in one step cannot hand it out twice; returns false then.
    bool Return(T& item, engine::Transform& home, bool resetRotation) {
        if (IsIdle(item)) {
            return false;
        }
        engine::GameObject& object = ObjectOf(item);
        engine::Transform& transform = object.GetTransform();
        transform.SetParent(&home, true);
        transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (resetRotation) {
            transform.SetLocalRotation(engine::Quaternion::Identity());
        }
        _idle.emplace_back(item);
        object.SetActive(false);
        return true;
    }

    bool IsIdle(const T& item) const {
        const engine::ObjectId id = static_cast<const engine::Object&>(item).Id();
        for (const engine::Ref<T>& idle : _idle) {
            if (idle.Id() == id) {
                return true;
            }
        }
        return false;
    }

    // Whether this pool made `item` (idle or out).
    bool Owns(const T& item) const {
        const engine::ObjectId id = static_cast<const engine::Object&>(item).Id();
        for (const engine::Ref<T>& made : _made) {
            if (made.Id() == id) {
                return true;
            }
        }
        return false;
    }

    // The idle list, last returned at the back.
    const std::vector<engine::Ref<T>>& Idle() const { return _idle; }
    // Every instance this pool made, idle or out (destroyed ones read as absent).
    const std::vector<engine::Ref<T>>& Made() const { return _made; }

    int IdleCount() const {
        int count = 0;
        for (const engine::Ref<T>& idle : _idle) {
            count += idle.Get() != nullptr ? 1 : 0;
        }
        return count;
    }

    // Instances alive and handed out.
    int OutCount() const {
        int alive = 0;
        for (const engine::Ref<T>& made : _made) {
            alive += made.Get() != nullptr ? 1 : 0;
        }
        return alive - IdleCount();
    }

private:
    static engine::GameObject& ObjectOf(T& item) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return item;
        } else {
            return item.GetGameObject();
        }
    }

    static std::string TemplateName(const engine::Template* source) {
        return source != nullptr ? "'" + source->RootName() + "'" : std::string("a missing template");
    }

    T* Make(const engine::Template* source, engine::Transform& home, std::string_view owner) {
        if (source == nullptr) {
            engine::Log::Error(owner, "Pool has no template to make instances from");
            return nullptr;
        }
        engine::GameObject* root = engine::Instantiate(*source, &home);
        if (root == nullptr) {
            return nullptr; // Instantiate has logged why
        }
        T* item = nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            item = root;
        } else {
            item = root->GetComponent<T>();
        }
        if (item == nullptr) {
            engine::Log::Error(owner, "Template " + TemplateName(source) + " has no " +
                                          std::string(engine::TypeNameOf<T>()) + " to pool");
            engine::Object::DestroyImmediate(root);
            return nullptr;
        }
        _made.emplace_back(item);
        return item;
    }

    std::vector<engine::Ref<T>> _idle;
    std::vector<engine::Ref<T>> _made;
};

} // namespace PlimsettGame::Managers
