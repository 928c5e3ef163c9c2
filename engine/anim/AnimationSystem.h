#pragma once

#include "engine/anim/AnimatorStorage.h"
#include "engine/core/Runtime.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// What an Animator warns about once (see AnimationSystem::FirstTime).
enum class AnimatorWarning : int {
    NoController,
    UnknownTrigger,
    UnknownFloat,
    UnknownLayer,
    UnknownState,
    MissingBone,
    NoReceiver,
};

// Advances every enabled Animator once a frame, after the update hooks, routines and tweens (so a
// tweened layer weight or a trigger set this frame shows this frame) and before the late update.
class AnimationSystem final : public RuntimeService {
public:
    // Within the after-update phase: tweens and delayed calls run at lower orders.
    static constexpr int FrameOrder = 100;

    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);

    // True the first time an (owner, kind, name) triple is seen, so a content fault warns once
    // rather than every frame; repeated checks allocate nothing.
    bool FirstTime(ObjectId owner, AnimatorWarning kind, std::string_view name);

    // The storage of a destroyed Animator, kept (up to MaxSpareStorage of them) for a new one.
    void KeepStorage(AnimatorStorage&& storage);
    // Moves kept storage into `into`; false when none is kept.
    bool TakeStorage(AnimatorStorage& into);
    size_t KeptStorageCount() const { return _spareStorage.size(); }
    // About the animated models of two levels: the one playing and the one replacing it.
    static constexpr size_t MaxSpareStorage = 64;

private:
    void Run();

    std::vector<Animator*> _animators;
    struct Warned {
        ObjectId owner;
        AnimatorWarning kind;
        std::string name;
    };
    std::vector<Warned> _warned;
    std::vector<AnimatorStorage> _spareStorage;
    Runtime::SystemId _system = 0;
    bool _running = false;
    bool _removedWhileRunning = false;
};

} // namespace engine
