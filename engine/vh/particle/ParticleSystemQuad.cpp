/*
 * Turns the live particles of the base class into one batch of triangles. The vertex and index
 * buffers are sized when the system is made, and the indices are filled then for good because the
 * corner pattern never changes. Each draw rewrites the vertices from the particles' current state
 * and hands over only the part in use. A renderer that builds no vertices gets the counts alone.
 */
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
    // Rounds half away from zero like lround: the product is 0..255, and a float plus 0.5 is exact in
    // double, so the truncation below gives the same byte without the library call.
    const float scaled = std::clamp(unit, 0.0f, 1.0f) * 255.0f;
    // For example 0.5 scales to 127.5 and becomes 128.
    return static_cast<uint8_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace

// A refused system is deleted on the spot. A good one is auto-released, so whoever wants to keep
// it has to retain it.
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
    // The cap is 16384 particles, whose last vertex is 16384 * 4 - 1 = 65535, the largest 16-bit
    // index.
    const int drawn = std::min(getTotalParticles(), kMaxDrawnParticles);
    _vertices.resize(static_cast<size_t>(drawn) * 4);
    _indices.resize(static_cast<size_t>(drawn) * 6);
    for (int i = 0; i < drawn; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        // Two triangles share the edge between corners 1 and 2; the second particle gets 4, 5, 6
        // and 6, 5, 7. The order relies on the corner tables in draw.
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
    // Bounded by the buffer as well as by the live count, since the vertex buffer may be capped
    // below the particle array.
    const int count = std::min(getParticleCount(), static_cast<int>(_vertices.size() / 4));
    if (count == 0) {
        return;
    }
    const BlendMode blend = isBlendAdditive() ? BlendMode::ADDITIVE : BlendMode::ALPHA;
    if (!renderer.buildsVertices()) {
        renderer.drawTriangles(_texture, nullptr, count * 4, nullptr, count * 6, blend);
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
        // The mapped origin is where the emission point now lies in node space; the particle's own
        // offset is added to it.
        const Vec2 centre = p.position + originToNode.apply(p.origin);
        // Rotation is clockwise; an unturned particle (the usual case) needs no trigonometry.
        const bool turned = p.rotation != 0;
        // The formula below turns counter-clockwise, hence the minus sign: at 90 degrees the point
        // (0.5, 0) goes to (0, -0.5).
        const float c = turned ? std::cos(-p.rotation * kDegreesToRadians) : 1.0f;
        const float s = turned ? std::sin(-p.rotation * kDegreesToRadians) : 0.0f;
        // Tint and opacity scale in whole numbers, rounding down: 128 * 128 / 255 gives 64. The
        // product is taken as int, so it does not overflow a byte.
        const Color4B color(static_cast<uint8_t>(toByte(p.color.r) * tint.r / 255),
                            static_cast<uint8_t>(toByte(p.color.g) * tint.g / 255),
                            static_cast<uint8_t>(toByte(p.color.b) * tint.b / 255),
                            static_cast<uint8_t>(toByte(p.color.a) * displayedOpacity / 255));
        for (int k = 0; k < 4; ++k) {
            const float x = kCornerX[k] * p.size;
            const float y = kCornerY[k] * p.size;
            // Size and rotation are applied around the centre first, then the node's transform, so
            // the node's own scale and turn act on the finished square.
            const Vec2 corner = transform.apply(centre + Vec2(x * c - y * s, x * s + y * c));
            _vertices[static_cast<size_t>(i) * 4 + k] = Vertex{corner.x, corner.y, color, kU[k], kV[k]};
        }
    }
    renderer.drawTriangles(_texture, _vertices.data(), count * 4, _indices.data(), count * 6, blend);
}

}  // namespace vh
