#pragma once

#include <string>

#include "core/ASprite.h"
#include "core/SearchPaths.h"
#include "support/HeadlessFixture.h"
#include "vh/platform/FileUtils.h"
#include "vh/scene/SpriteFrame.h"

// The headless engine pointed at the build's generated resources (made by the asset pipeline) under
// the game's search paths, with the image index read, so frame lists are built through ASprite the
// way the game builds them. Textures go to the null renderer.
class GeneratedResources : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ASSERT_TRUE(useGeneratedResources())
            << "no generated resources in " << VH_TEST_RESOURCES_DIR << " (build the vh_assets target)";
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
        ASprite::createInstance();
    }
    void TearDown() override {
        ASprite::deleteInstance();
        HeadlessFixture::TearDown();
    }

    // True when `frame` shows the image `name`: the same texture and the same rectangle of it.
    static bool showsImage(const vh::SpriteFrame* frame, const std::string& name) {
        return sameImage(frame, ASprite::pushImage(name));
    }
    static bool sameImage(const vh::SpriteFrame* a, const vh::SpriteFrame* b) {
        return a && b && a->getTexture() == b->getTexture() && a->getRect() == b->getRect();
    }
};
