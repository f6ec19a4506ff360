// The particle description: any property list gives an emitter or a refusal; an emitter runs and draws
// a few frames within bounded memory.
#include <cstdint>
#include <string>

#include "FuzzEngine.h"
#include "vh/base/Types.h"
#include "vh/particle/ParticleSystemQuad.h"
#include "vh/render/NullRenderer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const vh::ValueMap dictionary = vh::FileUtils::getInstance()->getValueMapFromData(xml, "fuzz");
    if (vh::ParticleSystemQuad* system = vh::ParticleSystemQuad::create(dictionary)) {
        vh::NullRenderer renderer;
        for (int frame = 0; frame < 8; ++frame) {
            system->update(0.05f);
            system->draw(renderer, vh::AffineTransform::IDENTITY, 255);
        }
    }
    fuzz::endInput();
    return 0;
}
