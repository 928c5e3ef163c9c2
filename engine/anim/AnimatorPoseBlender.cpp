/*
 * Works out one pose per rig channel, relative to the bind pose, from the layers' states and clip
 * times. Prepare sizes the buffers once the rig is bound and the layers exist; Evaluate then
 * indexes them by channel without checks, so a new binding needs a new Prepare. In Evaluate each
 * layer is sampled, cross-faded and laid over the result of the layers below it, and its own pose
 * is kept in the layer state for later fades.
 */
#include "engine/anim/AnimatorPoseBlender.h"

#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

namespace {

bool IsRotation(AnimatedProperty property) {
    return property == AnimatedProperty::LocalRotation;
}

} // namespace

void AnimatorPoseBlender::Prepare(const AnimatorRig& rig, const AnimatorController& controller,
                                  std::vector<AnimatorLayerState>& layers) {
    const std::vector<AnimatorController::Layer>& described = controller.Layers();
    const size_t count = rig.ChannelCount();
    _pose.assign(count, AnimatorPoseValue{});
    _sample.assign(count, AnimatorPoseValue{});
    _sampleSet.assign(count, 0);
    for (size_t l = 0; l < layers.size() && l < described.size(); ++l) {
        AnimatorLayerState& state = layers[l];
        state.output.assign(count, AnimatorPoseValue{});
        state.outputSet.assign(count, 0);
        state.fadeFrom.assign(count, AnimatorPoseValue{});
        state.fadeFromSet.assign(count, 0);
        const std::vector<std::string>& mask = described[l].mask;
        // An empty mask lets the layer drive every channel; otherwise a bone's position, rotation
        // and scale are all admitted together, since only the name is compared.
        state.allowed.assign(count, mask.empty() ? 1 : 0);
        for (size_t c = 0; c < count && !mask.empty(); ++c) {
            state.allowed[c] = std::find(mask.begin(), mask.end(), rig.BoneName(c)) != mask.end() ? 1 : 0;
        }
    }
}

void AnimatorPoseBlender::Evaluate(const AnimatorRig& rig, const AnimatorController& controller,
                                   std::vector<AnimatorLayerState>& layers) {
    const size_t count = rig.ChannelCount();
    for (size_t c = 0; c < count; ++c) {
        // Values that leave the bind pose unchanged when the rig applies them: scale is multiplied
        // on, so it rests at one, while position is added and rests at zero.
        _pose[c].vector = rig.Property(c) == AnimatedProperty::LocalScale ? Vector3::One() : Vector3::Zero();
        _pose[c].rotation = Quaternion::Identity();
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        AnimatorLayerState& layer = layers[l];
        const std::vector<AnimatorController::State>& states = controller.Layers()[l].states;
        if (layer.state < 0 || layer.state >= static_cast<int>(states.size())) {
            continue;
        }
        // The sample buffer is shared by the layers and keeps old values; only these flags tell
        // which entries belong to the current layer.
        std::fill(_sampleSet.begin(), _sampleSet.end(), uint8_t{0});
        if (const AnimationClip* clip = states[static_cast<size_t>(layer.state)].clip.Get()) {
            const int* channels = rig.TrackChannels(static_cast<int>(l), layer.state);
            const size_t tracks =
                std::min(rig.TrackCount(static_cast<int>(l), layer.state), clip->Tracks().size());
            for (size_t j = 0; j < tracks; ++j) {
                const int c = channels[j];
                // The test for -1 (an unbound track) has to come first, because the channel
                // indexes the mask right after.
                if (c < 0 || layer.allowed[static_cast<size_t>(c)] == 0) {
                    continue;
                }
                const AnimationTrack& track = clip->Tracks()[j];
                AnimatorPoseValue& sample = _sample[static_cast<size_t>(c)];
                if (IsRotation(track.property)) {
                    sample.rotation = clip->SampleRotation(track, layer.time);
                } else {
                    sample.vector = clip->Sample(track, layer.time);
                }
                _sampleSet[static_cast<size_t>(c)] = 1;
            }
        }
        const bool fading = layer.InTransition();
        // InTransition guarantees a duration above zero here. For example, 0.05 s into a 0.1 s
        // fade gives 0.5.
        const float fade = fading ? layer.fadeElapsed / layer.fadeDuration : 1.0f;
        const float weight = l == 0 ? 1.0f : layer.weight;
        for (size_t c = 0; c < count; ++c) {
            const bool hasFrom = fading && layer.fadeFromSet[c] != 0;
            if (_sampleSet[c] == 0 && !hasFrom) {
                layer.outputSet[c] = 0;
                continue;
            }
            const bool rotation = IsRotation(rig.Property(c));
            // A side that is missing is replaced by the pose of the layers below. When a layer
            // fades from a clip to a state without one, its bones therefore glide back to what the
            // lower layers show.
            const AnimatorPoseValue& target = _sampleSet[c] != 0 ? _sample[c] : _pose[c];
            const AnimatorPoseValue& from = hasFrom ? layer.fadeFrom[c] : _pose[c];
            AnimatorPoseValue value = target;
            if (fading) {
                if (rotation) {
                    value.rotation = Quaternion::Slerp(from.rotation, target.rotation, fade);
                } else {
                    value.vector = Vector3::LerpUnclamped(from.vector, target.vector, fade);
                }
            }
            // Stored before the weight is applied, so it is the layer's own pose and not the
            // mixture.
            layer.output[c] = value;
            layer.outputSet[c] = 1;
            // Below full weight the layer moves the pose only part of the way: 0.25 goes a quarter
            // of the way from the lower layers to this one.
            if (weight >= 1.0f) {
                _pose[c] = value;
            } else if (rotation) {
                _pose[c].rotation = Quaternion::Slerp(_pose[c].rotation, value.rotation, weight);
            } else {
                _pose[c].vector = Vector3::LerpUnclamped(_pose[c].vector, value.vector, weight);
            }
        }
        if (!fading) {
            layer.fadeDuration = 0.0f;
        }
    }
}

} // namespace engine
