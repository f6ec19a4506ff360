#pragma once

#include <cstdint>
#include <vector>

#include "vh/particle/ParticleSystem.h"
#include "vh/render/Renderer.h"

namespace vh {

class Texture2D;

// A particle system drawn as one textured square per particle ("textureFileName" of the dictionary,
// through the texture cache; flat squares when it is missing), all particles in one batch, blended
// additively when the dictionary's destination blend function is GL_ONE.
class ParticleSystemQuad : public ParticleSystem {
  public:
    // Null (with a "PARTICLE:" log line) when the dictionary has no positive "maxParticles". Auto-released.
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    ~ParticleSystemQuad() override;

    bool initWithDictionary(const ValueMap& dictionary) override;
    // The picture of every particle (retained); null draws flat squares.
    void setTexture(Texture2D* texture);

    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity) override;

  private:
    ParticleSystemQuad() = default;

    Texture2D* _texture = nullptr;   // retained
    std::vector<Vertex> _vertices;   // 4 per particle, sized when made
    std::vector<uint16_t> _indices;  // 6 per particle, filled when made
};

}  // namespace vh
