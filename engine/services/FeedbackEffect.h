#pragma once

namespace engine {

// One authored effect of a feedback player (a haptic pulse, a sound, a shake...).
class FeedbackEffect {
public:
    virtual ~FeedbackEffect() = default;
    virtual void Play() = 0;
};

} // namespace engine
