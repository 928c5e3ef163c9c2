#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"

#include <cstdint>
#include <vector>

namespace engine {

// The runtime service behind Tweens, Tween and Sequence: owns the pooled nodes and advances them
// once a frame, after update hooks and timed routines (FramePhase::AfterUpdate, order 0). Game
// code uses the Tweens facade and the handles; this class is what they forward to. It makes,
// links, finds and kills nodes and picks which ones play each frame; TweenPlayer plays them.
//
// Everything runs on the main thread. Callbacks run inside the update (or inside a Kill that
// completes) and may start or kill any tween, their own included: a killed node keeps its storage
// until the end of the next update, and tweens started during an update first run in the next one.
class TweenSystem final : public RuntimeService {
public:
    TweenSystem();
    ~TweenSystem() override = default;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Creating the service registers its frame system. Hosts call Get() once before the first frame:
    // the runtime cannot yet take a new system while its systems are running (a tween first made
    // inside a physics trigger callback would otherwise register from inside one).
    static TweenSystem& Get();
    // nullptr when nothing has used tweens since the runtime was last reset.
    static TweenSystem* Find();

    void Update();

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

    TweenId CreateValue(ObjectId target, int components, bool spherical, const float* end, float duration,
                        TweenGetter getter, TweenSetter setter);
    TweenId CreateSequence();
    TweenId CreateCallback(float delay, TweenCallback callback);

    bool IsActive(TweenId id) const;
    float Duration(TweenId id) const;
    void SetEase(TweenId id, Ease ease);
    void SetEase(TweenId id, const AnimationCurve& curve);
    void SetDelay(TweenId id, float seconds);
    void SetRealTime(TweenId id, bool realTime);
    void SetTarget(TweenId id, ObjectId target);
    void SetOnStart(TweenId id, TweenCallback callback);
    void SetOnUpdate(TweenId id, TweenCallback callback);
    void SetOnComplete(TweenId id, TweenCallback callback);
    // Killing a sequence member kills the outermost sequence that holds it.
    void Kill(TweenId id, bool complete);

    // Sequence building; false (with a warning) when the sequence or the member cannot take part.
    bool Insert(TweenId sequence, float atSeconds, TweenId member);
    bool Append(TweenId sequence, TweenId member);
    bool Join(TweenId sequence, TweenId member);
    bool AppendInterval(TweenId sequence, float seconds);
    bool InsertCallback(TweenId sequence, float atSeconds, TweenCallback callback);
    bool AppendCallback(TweenId sequence, TweenCallback callback);

    // A sequence counts as a tween of every target of its members.
    int KillTarget(ObjectId target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    // Tweens, sequences and delayed calls alive outside a sequence.
    int ActiveCount() const;

    // Grows the pool ahead of a known burst so that play allocates nothing later.
    void Reserve(size_t count);

private:
    TweenNode* Resolve(TweenId id);
    const TweenNode* Resolve(TweenId id) const;
    uint32_t NewNode(TweenKind kind);
    uint32_t Outermost(uint32_t index) const;
    bool Open(const TweenNode& node) const { return node.state == TweenState::Waiting && !node.ticked; }

    void ReleaseTree(uint32_t index);
    void Compact();

    bool Targets(uint32_t index, ObjectId target) const;
    TweenNode* OpenSequence(TweenId sequence);
    bool CanJoin(TweenId sequence, TweenId member) const;
    void Link(uint32_t sequence, uint32_t member, float atSeconds);
    int KillMatching(const ObjectId* target, bool complete);

    TweenPool _pool;
    TweenPlayer _player{_pool};
    // Nodes made outside a sequence, in the order they were made (later ones win on a shared value).
    std::vector<uint32_t> _active;
    std::vector<uint32_t> _releases;
    std::vector<TweenId> _matches;
    Ease _defaultEase = Ease::OutQuad;
    bool _updating = false;
};

} // namespace engine
