/*
 * Carries particles from birth to drawing in one vector. Play resets the clock and emits the
 * burst; Update adds the steady stream, handles the end of the duration and then lets Simulate
 * move the particles and drop the expired ones. Burst and stream both go through Emit, which
 * enforces the particle limit. Collect turns each live particle into two camera-facing triangles
 * and changes none of them.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DeclareEnum(EnumBuilder<ParticleShape>& names) {
    names.Value("Sphere", ParticleShape::Sphere)
        .Value("Hemisphere", ParticleShape::Hemisphere)
        .Value("Cone", ParticleShape::Cone);
}

// A member added to the struct needs its own entry here to become an authored field.
void ParticleSettings::Declare(TypeBuilder<ParticleSettings>& type) {
    type.Field("burstCount", &ParticleSettings::burstCount)
        .Field("rateOverTime", &ParticleSettings::rateOverTime)
        .Field("duration", &ParticleSettings::duration)
        .Field("looping", &ParticleSettings::looping)
        .Field("playOnStart", &ParticleSettings::playOnStart)
        .Field("lifetimeMin", &ParticleSettings::lifetimeMin)
        .Field("lifetimeMax", &ParticleSettings::lifetimeMax)
        .Field("speedMin", &ParticleSettings::speedMin)
        .Field("speedMax", &ParticleSettings::speedMax)
        .Field("sizeStart", &ParticleSettings::sizeStart)
        .Field("sizeEnd", &ParticleSettings::sizeEnd)
        .Field("colorStart", &ParticleSettings::colorStart)
        .Field("colorEnd", &ParticleSettings::colorEnd)
        .Field("gravity", &ParticleSettings::gravity)
        .Field("drag", &ParticleSettings::drag)
        .Field("shape", &ParticleSettings::shape)
        .Field("coneAngle", &ParticleSettings::coneAngle)
        .Field("emitRadius", &ParticleSettings::emitRadius)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("unscaledTime", &ParticleSettings::unscaledTime);
}

void ParticleBurst::Declare(TypeBuilder<ParticleBurst>& type) {
    type.Field("settings", &ParticleBurst::_settings)
        .Operation("Play", &ParticleBurst::Play)
        .Operation("Clear", &ParticleBurst::Clear);
}

void ParticleBurst::Reserve() {
    // The floor of 1 also keeps a negative setting from turning into a huge size_t. Emit applies
    // the same floor.
    _particles.reserve(static_cast<size_t>(std::max(1, _settings.maxParticles)));
}

float ParticleBurst::NextFloat() {
    // Effects draw from their own generator so that they never shift the game's random sequence.
    if (_random == 0) {
        // Seeded on first use from the component's id, so the same id repeats the same sequence.
        _random = 0x9E3779B9u ^ (Id().index * 2654435761u) ^ Id().generation;
        // Zero must not be the state: the shifts below would keep it at zero for good. From any
        // other state they never reach zero, so seeding happens once.
        if (_random == 0) {
            _random = 1;
        }
    }
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
    // 16777216, so 1 is never returned.
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

Vector3 ParticleBurst::RandomDirection() {
    // An even height and an even angle give directions spread evenly over the sphere, without
    // crowding at the poles. A draw of 0.8 gives height 0.6 and ring radius 0.8.
    const float z = NextFloat() * 2.0f - 1.0f;
    const float angle = NextFloat() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vector3 direction{ring * std::cos(angle), z, ring * std::sin(angle)};
    const Transform& transform = GetTransform();
    switch (_settings.shape) {
    case ParticleShape::Sphere:
        return direction;
    case ParticleShape::Hemisphere:
        // Folds the lower half onto the upper one, which keeps the spread even; the rotation then
        // points it along the transform's up.
        direction.y = std::fabs(direction.y);
        return transform.Rotation() * direction;
    case ParticleShape::Cone: {
        const float spread = std::clamp(_settings.coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
        const float cosSpread = std::cos(spread);
        // Heights run evenly from 1 down to the cosine of the angle, which covers the cap evenly.
        // At 60 degrees y lies between 0.5 and 1; at 0 every particle flies straight up.
        const float y = 1.0f - NextFloat() * (1.0f - cosSpread);
        const float side = std::sqrt(std::max(0.0f, 1.0f - y * y));
        return transform.Rotation() * Vector3{side * std::cos(angle), y, side * std::sin(angle)};
    }
    }
    return direction;
}

void ParticleBurst::Play() {
    // Storage only grows here. A lowered maxParticles keeps the larger block and is enforced by
    // the limit in Emit.
    if (_particles.capacity() < static_cast<size_t>(std::max(1, _settings.maxParticles))) {
        Reserve();
    }
    _playing = true;
    _playTime = 0.0f;
    _emitDebt = 0.0f;
    // Particles from an earlier play are not cleared; they count towards the limit and may leave
    // room for only part of the burst.
    Emit(_settings.burstCount);
}

void ParticleBurst::Stop(bool clear) {
    _playing = false;
    if (clear) {
        Clear();
    }
}

void ParticleBurst::Clear() {
    _particles.clear();
}

// Works without Play as well, since Update simulates whether or not the effect is playing.
// Particles over the limit are dropped, not queued: with 120 alive and a limit of 128, a count of
// 16 adds 8.
void ParticleBurst::Emit(int count) {
    const Vector3 origin = GetTransform().Position();
    const auto limit = static_cast<size_t>(std::max(1, _settings.maxParticles));
    for (int i = 0; i < count && _particles.size() < limit; ++i) {
        Particle particle;
        const Vector3 direction = RandomDirection();
        // A second direction makes the starting offset independent of the flight. It follows the
        // same shape, so a hemisphere also starts its particles on its upper side.
        particle.position = origin + RandomDirection() * (_settings.emitRadius * NextFloat());
        const float speed = Mathf::Lerp(_settings.speedMin, _settings.speedMax, NextFloat());
        particle.velocity = direction * speed;
        particle.age = 0.0f;
        // The floor keeps the division by lifetime in Collect away from zero.
        particle.lifetime =
            std::max(0.01f, Mathf::Lerp(_settings.lifetimeMin, _settings.lifetimeMax, NextFloat()));
        _particles.push_back(particle);
    }
}

void ParticleBurst::Start() {
    if (_settings.playOnStart) {
        Play();
    }
}

void ParticleBurst::Update() {
    const float dt = _settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // With no time passing, nothing is emitted, moved or aged.
    if (dt <= 0.0f) {
        return;
    }
    if (_playing) {
        _playTime += dt;
        if (_settings.rateOverTime > 0.0f) {
            // Carries the fraction of a particle over to later frames, so slow rates still emit.
            // At 50 per second and steps of 0.016 the debt is 0.8, then 1.6: one particle leaves
            // and 0.6 stays.
            _emitDebt += _settings.rateOverTime * dt;
            const int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            Emit(whole);
        }
        if (_playTime >= _settings.duration) {
            if (_settings.looping) {
                // Time past the end is discarded, so one update starts at most one new loop,
                // however long its step.
                _playTime = 0.0f;
                Emit(_settings.burstCount);
            } else {
                _playing = false;
            }
        }
    }
    // Runs after playing has ended too, so live particles finish. Those emitted just above already
    // age and move by this full step.
    Simulate(dt);
}

void ParticleBurst::Simulate(float dt) {
    const Vector3 gravity{0.0f, -9.81f * _settings.gravity, 0.0f};
    // A drag of 2 over 0.1 seconds keeps 0.8 of the velocity. The floor stops a long step from
    // reversing the flight.
    const float keep = std::max(0.0f, 1.0f - _settings.drag * dt);
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.velocity = (particle.velocity + gravity * dt) * keep;
        // Uses the velocity just updated, so gravity and drag already act within this step.
        particle.position += particle.velocity * dt;
    }
    // Erasing keeps the vector's capacity, so later emissions reuse the storage.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
}

void ParticleBurst::Collect(FrameBuilder& frame) const {
    if (_particles.empty()) {
        return;
    }
    const Material& material = DrawnMaterial();
    const Texture* texture =
        material.MainTexture() ? material.MainTexture().get() : ProceduralTextures::SoftDot().get();
    // Six vertices per particle: the triangles are written out in full, without indices.
    DynamicVertex* out = frame.AddWorldTriangles(static_cast<int>(_particles.size()) * 6, DynamicKind::Sprite,
                                                 texture, material.Blend(), GetTransform().Position());
    if (out == nullptr) {
        return;
    }
    const Vector3 right = frame.CameraRight();
    const Vector3 up = frame.CameraUp();
    const Color tint = material.GetColor();
    for (const Particle& particle : _particles) {
        const float t = Mathf::Clamp01(particle.age / particle.lifetime);
        // Halved because the corners are measured from the centre: sizes 0.25 to 0 at half the
        // lifetime give 0.125, so 0.0625 each way.
        const float half = Mathf::Lerp(_settings.sizeStart, _settings.sizeEnd, t) * 0.5f;
        const uint32_t color = PackColor(Color::Lerp(_settings.colorStart, _settings.colorEnd, t) * tint);
        const Vector3 r = right * half;
        const Vector3 u = up * half;
        const DynamicVertex a{particle.position - r - u, {0.0f, 0.0f}, color};
        const DynamicVertex b{particle.position + r - u, {1.0f, 0.0f}, color};
        const DynamicVertex c{particle.position + r + u, {1.0f, 1.0f}, color};
        const DynamicVertex d{particle.position - r + u, {0.0f, 1.0f}, color};
        // Both triangles share the diagonal from a to c and run the same way round.
        out[0] = a;
        out[1] = b;
        out[2] = c;
        out[3] = a;
        out[4] = c;
        out[5] = d;
        out += 6;
    }
}

} // namespace engine
