/*
 * Owns the tweens and drives them once per frame. The create functions take a node from the pool
 * and list it in _active, the settings reach it through Resolve, and the sequence functions link
 * it under a parent, after which only that parent plays it. Update hands parentless nodes to the
 * player and then lets Compact tidy the list. Ending a tween only marks it; slots are released in
 * Compact alone, so indices and node references stay good while callbacks create, link or kill
 * tweens.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr std::string_view Source = "engine.TweenSystem";
constexpr std::string_view SequenceSource = "engine.Sequence";

// Durations, delays and times from content may be broken; they fall back to 0.
float Seconds(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

TweenSystem::TweenSystem() {
    _active.reserve(256);
    _releases.reserve(256);
    _matches.reserve(64);
    // The runtime drops its systems together with its services, so this one is never removed by hand.
    Runtime::Get().AddSystem(FramePhase::AfterUpdate, 0, [this] { Update(); });
}

TweenSystem& TweenSystem::Get() {
    return Runtime::Get().Service<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    return Runtime::Get().FindService<TweenSystem>();
}

// ---- frame -----------------------------------------------------------------------------------

void TweenSystem::Update() {
    // A callback that reaches Update again must not get through: the inner Compact could release
    // nodes the outer loop is still playing.
    if (_updating) {
        return;
    }
    _updating = true;
    const float scaled = Time::DeltaTime();
    const float real = Time::UnscaledDeltaTime();
    // Tweens made by callbacks during this loop are appended past `count`: they run next update.
    const size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = _active[i];
        const TweenNode& node = _pool.At(index);
        // A node linked into a sequence stays listed until Compact, so it is skipped here, or it
        // would advance twice: on its own and through its sequence.
        if (node.parent != NoTweenNode ||
            (node.state != TweenState::Waiting && node.state != TweenState::Running)) {
            continue;
        }
        _player.Advance(index, node.realTime ? real : scaled);
    }
    Compact();
    _updating = false;
}

void TweenSystem::ReleaseTree(uint32_t index) {
    uint32_t member = _pool.At(index).firstChild;
    while (member != NoTweenNode) {
        const uint32_t next = _pool.At(member).nextSibling;
        ReleaseTree(member);
        member = next;
    }
    _pool.Release(index);
}

void TweenSystem::Compact() {
    size_t write = 0;
    for (size_t read = 0; read < _active.size(); ++read) {
        const uint32_t index = _active[read];
        const TweenNode& node = _pool.At(index);
        // Tested before the state: members of a dead sequence are dead as well, and listing them
        // here would release them a second time besides ReleaseTree on their sequence.
        if (node.parent != NoTweenNode) {
            continue; // its sequence owns it now
        }
        if (node.state == TweenState::Dead) {
            // Release waits for the second loop, since destroying a callback can append to _active
            // while this loop is still rewriting it. A list of live A, dead B, member C and live D
            // becomes A, D, with B released afterwards.
            _releases.push_back(index);
            continue;
        }
        _active[write++] = index;
    }
    _active.resize(write);
    // Released callbacks are destroyed here; their captures' destructors may even start tweens.
    for (size_t i = 0; i < _releases.size(); ++i) {
        ReleaseTree(_releases[i]);
    }
    _releases.clear();
}

// ---- nodes -----------------------------------------------------------------------------------

TweenNode* TweenSystem::Resolve(TweenId id) {
    return const_cast<TweenNode*>(static_cast<const TweenSystem*>(this)->Resolve(id));
}

const TweenNode* TweenSystem::Resolve(TweenId id) const {
    // An id of slot 5, generation 3 stops resolving once that tween ends and the slot moves to
    // generation 4. A tween whose completion callback is running still resolves, so its settings
    // can be changed from there.
    if (id.generation == 0 || !_pool.Contains(id.index)) {
        return nullptr;
    }
    const TweenNode& node = _pool.At(id.index);
    if (node.generation != id.generation || node.state == TweenState::Free ||
        node.state == TweenState::Dead) {
        return nullptr;
    }
    return &node;
}

uint32_t TweenSystem::NewNode(TweenKind kind) {
    const uint32_t index = _pool.Acquire();
    TweenNode& node = _pool.At(index);
    node.state = TweenState::Waiting;
    node.kind = kind;
    node.ease = kind == TweenKind::Value ? _defaultEase : Ease::Linear;
    _active.push_back(index);
    return index;
}

uint32_t TweenSystem::Outermost(uint32_t index) const {
    // Climbs through nested sequences: for a tween in A, itself in B, the result is B. It ends
    // because the join checks rule out cycles.
    while (_pool.At(index).parent != NoTweenNode) {
        index = _pool.At(index).parent;
    }
    return index;
}

bool TweenSystem::Targets(uint32_t index, ObjectId target) const {
    const TweenNode& node = _pool.At(index);
    if (node.hasTarget && node.target == target) {
        return true;
    }
    for (uint32_t member = node.firstChild; member != NoTweenNode; member = _pool.At(member).nextSibling) {
        if (Targets(member, target)) {
            return true;
        }
    }
    return false;
}

// ---- creation and settings -------------------------------------------------------------------

TweenId TweenSystem::CreateValue(ObjectId target, int components, bool spherical, const float* end,
                                 float duration, TweenGetter getter, TweenSetter setter) {
    if (!getter || !setter) {
        Log::Warning(Source, "A value tween needs a getter and a setter; nothing is tweened.");
        return {};
    }
    const uint32_t index = NewNode(TweenKind::Value);
    TweenNode& node = _pool.At(index);
    // Clamped before the copy, so 9 becomes 4 and the copy stays inside the four floats of the
    // node. The caller's end array must hold as many floats as the clamped count.
    node.components = static_cast<uint8_t>(std::clamp(components, 1, 4));
    node.spherical = spherical;
    std::copy(end, end + node.components, node.to);
    node.duration = Seconds(duration);
    node.hasTarget = target.generation != 0;
    node.target = target;
    node.getter = std::move(getter);
    node.setter = std::move(setter);
    return {index, node.generation};
}

TweenId TweenSystem::CreateSequence() {
    const uint32_t index = NewNode(TweenKind::Sequence);
    return {index, _pool.At(index).generation};
}

TweenId TweenSystem::CreateCallback(float delay, TweenCallback callback) {
    const uint32_t index = NewNode(TweenKind::Callback);
    TweenNode& node = _pool.At(index);
    node.delay = Seconds(delay);
    // The call is stored as the completion callback of a node with duration 0, so it runs in the
    // frame its delay ends. A later OnComplete replaces it, and killing with completion runs it
    // early.
    node.onComplete = std::move(callback);
    return {index, node.generation};
}

bool TweenSystem::IsActive(TweenId id) const {
    return Resolve(id) != nullptr;
}

float TweenSystem::Duration(TweenId id) const {
    const TweenNode* node = Resolve(id);
    return node != nullptr ? node->duration : 0.0f;
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (TweenNode* node = Resolve(id)) {
        node->ease = ease;
        node->useCurve = false;
        node->curve = AnimationCurve{};
    }
}

void TweenSystem::SetEase(TweenId id, const AnimationCurve& curve) {
    TweenNode* node = Resolve(id);
    if (node == nullptr) {
        return;
    }
    if (curve.Empty()) {
        Log::Warning(Source, "An ease curve without keys was given; the tween keeps its ease.");
        return;
    }
    node->curve = curve;
    node->useCurve = true;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
    TweenNode* node = Resolve(id);
    // A sequence member's delay is already part of its place on the timeline.
    if (node != nullptr && Open(*node) && node->parent == NoTweenNode) {
        node->delay = Seconds(seconds);
    }
}

void TweenSystem::SetRealTime(TweenId id, bool realTime) {
    if (TweenNode* node = Resolve(id)) {
        node->realTime = realTime;
    }
}

void TweenSystem::SetTarget(TweenId id, ObjectId target) {
    if (TweenNode* node = Resolve(id)) {
        node->hasTarget = target.generation != 0;
        node->target = target;
    }
}

void TweenSystem::SetOnStart(TweenId id, TweenCallback callback) {
    if (TweenNode* node = Resolve(id)) {
        node->onStart = std::move(callback);
    }
}

void TweenSystem::SetOnUpdate(TweenId id, TweenCallback callback) {
    if (TweenNode* node = Resolve(id)) {
        node->onUpdate = std::move(callback);
    }
}

void TweenSystem::SetOnComplete(TweenId id, TweenCallback callback) {
    if (TweenNode* node = Resolve(id)) {
        node->onComplete = std::move(callback);
    }
}

void TweenSystem::Kill(TweenId id, bool complete) {
    if (Resolve(id) == nullptr) {
        return;
    }
    // Outermost does not check the index, so the id is resolved first. Working on the root keeps a
    // sequence whole: completing a member completes everything around it.
    const uint32_t root = Outermost(id.index);
    if (complete) {
        _player.Complete(root);
    } else {
        _player.MarkDead(root);
    }
}

// ---- sequences -------------------------------------------------------------------------------

TweenNode* TweenSystem::OpenSequence(TweenId sequence) {
    TweenNode* node = Resolve(sequence);
    if (node == nullptr || node->kind != TweenKind::Sequence) {
        Log::Warning(SequenceSource, "The sequence has ended; nothing was added.");
        return nullptr;
    }
    // A sequence inside another is closed as well: Link has already counted its duration into the
    // outer one and would not widen that later.
    if (!Open(*node) || node->parent != NoTweenNode) {
        Log::Warning(
            SequenceSource,
            "A sequence takes members only before its first update and before it joins another sequence.");
        return nullptr;
    }
    return node;
}

bool TweenSystem::CanJoin(TweenId sequence, TweenId member) const {
    const TweenNode* node = Resolve(member);
    if (node == nullptr) {
        Log::Warning(SequenceSource,
                     "The tween has ended or was never made; it was not added to the sequence.");
        return false;
    }
    // A sequence cannot join itself, as the parent walk in Outermost would never end. Longer loops
    // cannot form either, since a sequence with a parent accepts no members.
    if (member == sequence || !Open(*node) || node->parent != NoTweenNode) {
        Log::Warning(SequenceSource,
                     "Only a tween that has not been updated yet and is in no sequence can join a sequence.");
        return false;
    }
    return true;
}

void TweenSystem::Link(uint32_t sequence, uint32_t member, float atSeconds) {
    TweenNode& owner = _pool.At(sequence);
    TweenNode& node = _pool.At(member);
    node.parent = sequence;
    // Inserted at 1.0 with a delay of 0.25 and a duration of 0.5, a member starts at 1.25 and ends
    // at 1.75. A timeline already 3 seconds long stays 3. Join reuses 1.0, the place without the
    // delay, so a joined member waits only its own delay.
    node.startTime = atSeconds + node.delay;
    if (owner.lastChild == NoTweenNode) {
        owner.firstChild = member;
    } else {
        _pool.At(owner.lastChild).nextSibling = member;
    }
    owner.lastChild = member;
    owner.lastInsertTime = atSeconds;
    owner.duration = std::max(owner.duration, node.startTime + node.duration);
}

bool TweenSystem::Insert(TweenId sequence, float atSeconds, TweenId member) {
    if (OpenSequence(sequence) == nullptr || !CanJoin(sequence, member)) {
        return false;
    }
    Link(sequence.index, member.index, Seconds(atSeconds));
    return true;
}

bool TweenSystem::Append(TweenId sequence, TweenId member) {
    const TweenNode* node = Resolve(sequence);
    return Insert(sequence, node != nullptr ? node->duration : 0.0f, member);
}

bool TweenSystem::Join(TweenId sequence, TweenId member) {
    const TweenNode* node = Resolve(sequence);
    // An interval does not move this place: after a 1 second Append to an empty sequence and a 2
    // second interval, Join starts at 0 along with the appended tween.
    return Insert(sequence, node != nullptr ? node->lastInsertTime : 0.0f, member);
}

bool TweenSystem::AppendInterval(TweenId sequence, float seconds) {
    TweenNode* node = OpenSequence(sequence);
    if (node == nullptr) {
        return false;
    }
    // No node is made: the next Append simply starts later, and an interval at the end holds back
    // the sequence's completion.
    node->duration += Seconds(seconds);
    return true;
}

bool TweenSystem::InsertCallback(TweenId sequence, float atSeconds, TweenCallback callback) {
    // Checked before the node is made; otherwise a refused callback would stay in _active on its
    // own and fire at the next update.
    if (OpenSequence(sequence) == nullptr) {
        return false;
    }
    const TweenId member = CreateCallback(0.0f, std::move(callback));
    Link(sequence.index, member.index, Seconds(atSeconds));
    return true;
}

bool TweenSystem::AppendCallback(TweenId sequence, TweenCallback callback) {
    const TweenNode* node = Resolve(sequence);
    return InsertCallback(sequence, node != nullptr ? node->duration : 0.0f, std::move(callback));
}

// ---- by target -------------------------------------------------------------------------------

int TweenSystem::KillTarget(ObjectId target, bool complete) {
    return target.generation != 0 ? KillMatching(&target, complete) : 0;
}

int TweenSystem::KillAll(bool complete) {
    return KillMatching(nullptr, complete);
}

int TweenSystem::KillMatching(const ObjectId* target, bool complete) {
    // Completing runs callbacks that may kill by target again: each call works on its own stretch
    // of _matches and leaves its caller's alone.
    const size_t first = _matches.size();
    // Matches are gathered before one of them ends, so tweens started by completion callbacks are
    // left alone. A sequence is gathered once, as a whole, even if just one member has the target.
    for (size_t i = 0; i < _active.size(); ++i) {
        const uint32_t index = _active[i];
        const TweenNode& node = _pool.At(index);
        if (node.parent == NoTweenNode &&
            (node.state == TweenState::Waiting || node.state == TweenState::Running) &&
            (target == nullptr || Targets(index, *target))) {
            _matches.push_back({index, node.generation});
        }
    }
    const size_t last = _matches.size();
    int killed = 0;
    for (size_t i = first; i < last; ++i) {
        // Copied, because a nested call can grow _matches and move its elements.
        const TweenId match = _matches[i];
        if (!_player.Alive(match.index, match.generation) ||
            _pool.At(match.index).state == TweenState::Completing) {
            continue; // ended or completing through an earlier match's callback
        }
        ++killed;
        if (complete) {
            _player.Complete(match.index);
        } else {
            _player.MarkDead(match.index);
        }
    }
    _matches.resize(first);
    return killed;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    if (target.generation == 0) {
        return false;
    }
    for (const uint32_t index : _active) {
        const TweenNode& node = _pool.At(index);
        // A tween running its completion callback still counts here, although KillMatching passes
        // over it.
        if (node.parent == NoTweenNode && node.state != TweenState::Dead && Targets(index, target)) {
            return true;
        }
    }
    return false;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const uint32_t index : _active) {
        const TweenNode& node = _pool.At(index);
        if (node.parent == NoTweenNode && node.state != TweenState::Dead) {
            ++count;
        }
    }
    return count;
}

void TweenSystem::Reserve(size_t count) {
    // Members and callbacks on a timeline take a node each: a sequence of ten tweens needs eleven.
    _pool.Reserve(count);
    _active.reserve(count);
    _releases.reserve(count);
}

} // namespace engine
