#include "vh/particle/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/TextureCache.h"

namespace vh {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Vertex indices stay 16-bit: 4 vertices per particle.
constexpr int kMaxDrawnParticles = 65536 / 4;

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithDictionary(dictionary)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::~ParticleSystemQuad() {
    if (_texture) {
        _texture->release();
    }
}

bool ParticleSystemQuad::initWithDictionary(const ValueMap& dictionary) {
    if (!ParticleSystem::initWithDictionary(dictionary)) {
        return false;
    }
    const int drawn = std::min(getTotalParticles(), kMaxDrawnParticles);
    _vertices.resize(static_cast<size_t>(drawn) * 4);
    _indices.resize(static_cast<size_t>(drawn) * 6);
    for (int i = 0; i < drawn; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        const uint16_t quad[6] = {base,
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, _indices.begin() + i * 6);
    }
    const auto file = dictionary.find("textureFileName");
    if (file != dictionary.end() && !file->second.asString().empty()) {
        setTexture(Director::getInstance()->getTextureCache()->addImage(file->second.asString()));
    }
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform,
                              uint8_t displayedOpacity) {
    const int count = std::min(getParticleCount(), static_cast<int>(_vertices.size() / 4));
    if (count == 0) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    const auto& particles = getParticles();
    const AffineTransform originToNode = getOriginToNodeTransform();
    // Corners of a unit square around the centre: bottom left, bottom right, top left, top right; v = 0 on
    // top.
    static constexpr float kCornerX[4] = {-0.5f, 0.5f, -0.5f, 0.5f};
    static constexpr float kCornerY[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    static constexpr float kU[4] = {0, 1, 0, 1};
    static constexpr float kV[4] = {1, 1, 0, 0};
    for (int i = 0; i < count; ++i) {
        const auto& p = particles[static_cast<size_t>(i)];
        const Vec2 centre = p.position + originToNode.apply(p.origin);
        const float c = std::cos(-p.rotation * kDegreesToRadians);  // rotation is clockwise
        const float s = std::sin(-p.rotation * kDegreesToRadians);
        const Color4B color(static_cast<uint8_t>(toByte(p.color.r) * tint.r / 255),
                            static_cast<uint8_t>(toByte(p.color.g) * tint.g / 255),
                            static_cast<uint8_t>(toByte(p.color.b) * tint.b / 255),
                            static_cast<uint8_t>(toByte(p.color.a) * displayedOpacity / 255));
        for (int k = 0; k < 4; ++k) {
            const float x = kCornerX[k] * p.size;
            const float y = kCornerY[k] * p.size;
            const Vec2 corner = transform.apply(centre + Vec2(x * c - y * s, x * s + y * c));
            _vertices[static_cast<size_t>(i) * 4 + k] = Vertex{corner.x, corner.y, color, kU[k], kV[k]};
        }
    }
    renderer.drawTriangles(_texture, _vertices.data(), count * 4, _indices.data(), count * 6,
                           isBlendAdditive() ? BlendMode::ADDITIVE : BlendMode::ALPHA);
}

}  // namespace vh
