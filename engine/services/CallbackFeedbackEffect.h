#pragma once

#include "engine/services/FeedbackEffect.h"

#include <functional>
#include <utility>

namespace engine {

// An effect that runs a callback, for effects that other modules play (sounds, shakes, tweens).
class CallbackFeedbackEffect final : public FeedbackEffect {
public:
    explicit CallbackFeedbackEffect(std::function<void()> callback) : _callback(std::move(callback)) {}

    void Play() override {
        if (_callback) {
            _callback();
        }
    }

private:
    std::function<void()> _callback;
};

} // namespace engine
