#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

template <typename T>
class TypeBuilder;
template <typename E>
class EnumBuilder;

enum class ParticleShape { Sphere, Hemisphere, Cone };
void DeclareEnum(EnumBuilder<ParticleShape>& names);

struct ParticleSettings {
    int burstCount = 16;       // emitted at once when playing starts
    float rateOverTime = 0.0f; // further particles per second while playing
    float duration = 1.0f;     // seconds of emission per play
    bool looping = false;      // start over when the duration ends
    bool playOnStart = false;
    float lifetimeMin = 0.4f;
    float lifetimeMax = 0.8f;
    float speedMin = 2.0f;
    float speedMax = 5.0f;
    float sizeStart = 0.25f;
    float sizeEnd = 0.0f;
    Color colorStart = Color::White();
    Color colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 1.0f; // times the standard 9.81 downwards
    float drag = 0.0f;    // fraction of speed lost per second
    ParticleShape shape = ParticleShape::Sphere;
    float coneAngle = 25.0f;   // degrees around the transform's up, for the cone
    float emitRadius = 0.0f;   // particles start anywhere within this distance
    int maxParticles = 128;    // the pool; nothing is allocated while playing
    bool unscaledTime = false; // keep moving while the game is paused

    static void Declare(TypeBuilder<ParticleSettings>& type);
};

// A simple particle effect: a burst (and optionally a stream) of camera-facing sprites that fly
// out, fall, shrink and fade. Simulated in world space on the CPU in every host, drawn when a
// renderer exists. The material's colour tints the sprites; its texture, if any, replaces the
// soft dot; its blend mode picks alpha or additive blending.
class ParticleBurst final : public Renderer {
public:
    ParticleBurst() { Reserve(); }
    explicit ParticleBurst(const ParticleSettings& settings) : _settings(settings) { Reserve(); }

    const ParticleSettings& Settings() const { return _settings; }
    // Changing maxParticles takes effect at the next Play.
    ParticleSettings& Settings() { return _settings; }

    void Play();
    // Stops emitting; live particles finish their flight unless `clear`.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear();

    bool IsPlaying() const { return _playing; }
    // Playing or with particles still in flight.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Start() override;
    void Update() override;
    void Collect(FrameBuilder& frame) const override;

    // Authored: settings (every field of ParticleSettings).
    static void Declare(TypeBuilder<ParticleBurst>& type);

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
    };

    void Reserve();
    float NextFloat();
    Vector3 RandomDirection();
    void Simulate(float dt);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _playTime = 0.0f;
    float _emitDebt = 0.0f;
    uint32_t _random = 0;
};

} // namespace engine
