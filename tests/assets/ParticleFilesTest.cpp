// The shot trail's particle description "game_item.plist": a dictionary with every emitter key the
// engine's particle system reads, a texture that is there, and values that make a short, visible
// burst.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kParticleFile = "game_item.plist";

// Every key ParticleSystem / ParticleSystemQuad read from a description; all but the texture are numbers.
constexpr const char* kNumberKeys[] = {
    "maxParticles",
    "duration",
    "emissionRate",
    "particleLifespan",
    "particleLifespanVariance",
    "angle",
    "angleVariance",
    "speed",
    "speedVariance",
    "gravityx",
    "gravityy",
    "radialAcceleration",
    "radialAccelVariance",
    "tangentialAcceleration",
    "tangentialAccelVariance",
    "sourcePositionVariancex",
    "sourcePositionVariancey",
    "startParticleSize",
    "startParticleSizeVariance",
    "finishParticleSize",
    "finishParticleSizeVariance",
    "startColorRed",
    "startColorGreen",
    "startColorBlue",
    "startColorAlpha",
    "startColorVarianceRed",
    "startColorVarianceGreen",
    "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "finishColorRed",
    "finishColorGreen",
    "finishColorBlue",
    "finishColorAlpha",
    "finishColorVarianceRed",
    "finishColorVarianceGreen",
    "finishColorVarianceBlue",
    "finishColorVarianceAlpha",
    "rotationStart",
    "rotationStartVariance",
    "rotationEnd",
    "rotationEndVariance",
    "blendFuncDestination",
};

// One dictionary entry as written. The element name is kept beside the text because number()
// accepts a value only from a numeric element.
struct PlistValue {
    std::string type;  // element name: "real", "integer", "string", ...
    std::string text;
};

// Reads the particle plist afresh for each test into values, which the tests then query directly
// or through number().
class ParticleFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const auto& [relative, full] : GeneratedResources::listFiles(GeneratedResources::root())) {
            // Keyed by file name alone, so the particle file and its texture are found whatever
            // folder they are in.
            paths[fs::path(relative).filename().string()] = full;
        }
        // Checked before the lookup below, since operator[] would insert an empty path for a
        // missing file. A fatal failure here keeps the test body from running.
        ASSERT_EQ(paths.count(kParticleFile), 1u) << kParticleFile << " not generated";
        ASSERT_TRUE(readDictionary(paths[kParticleFile])) << kParticleFile << " is not a plist dictionary";
    }

    // Fills `values` from the plist's top-level dictionary; false when there is none.
    bool readDictionary(const std::string& path) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
            return false;
        }
        const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
        const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
        if (!dict) {
            return false;
        }
        for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key;
             key = key->NextSiblingElement("key")) {
            // In a plist dictionary the element right after a key is its value, whatever its type.
            // The last key of a dictionary may have none, hence the null check below.
            const tinyxml2::XMLElement* value = key->NextSiblingElement();
            if (key->GetText() && value) {
                // An element without text, such as an empty string or a nested dictionary, is
                // stored with "" and keeps its element name. A repeated key overwrites the earlier
                // value.
                values[key->GetText()] = PlistValue{value->Name(), value->GetText() ? value->GetText() : ""};
            }
        }
        // An empty dictionary counts as a failure too, so SetUp stops there instead of letting
        // every key be reported missing.
        return !values.empty();
    }

    // The key's value as a number; NaN when it is missing or not a number.
    double number(const std::string& key) const {
        auto found = values.find(key);
        // The element type is tested before the text, so a number written as a string element is
        // refused.
        if (found == values.end() || (found->second.type != "real" && found->second.type != "integer")) {
            return std::nan("");
        }
        char* end = nullptr;
        double value = std::strtod(found->second.text.c_str(), &end);
        // The whole text must be consumed: "0.5" ends at the terminator and gives 0.5, while
        // "0.5s" stops at the s and gives NaN. The empty text needs its own test because strtod
        // consumes nothing there and end already points at the terminator.
        return end && *end == 0 && !found->second.text.empty() ? value : std::nan("");
    }

    std::map<std::string, std::string> paths;
    std::map<std::string, PlistValue> values;
};

TEST_F(ParticleFilesTest, HoldsEveryEmitterKeyTheEngineReadsAsANumber) {
    for (const char* key : kNumberKeys) {
        // NaN is the one result number() uses for a missing key, a wrong element type and
        // unreadable text, so a single check covers all three.
        EXPECT_FALSE(std::isnan(number(key))) << key << " missing or not a number";
    }
}

TEST_F(ParticleFilesTest, NamesATextureThatIsAReadableImage) {
    ASSERT_EQ(values.count("textureFileName"), 1u);
    const PlistValue& texture = values["textureFileName"];
    EXPECT_EQ(texture.type, "string");
    // Establishes that the path exists before paths is indexed with it below; being fatal, it also
    // avoids a second, misleading decode failure.
    ASSERT_EQ(paths.count(texture.text), 1u) << texture.text << " not in the resource tree";
    GeneratedResources::Pixels pixels = GeneratedResources::readPng(paths[texture.text]);
    EXPECT_GT(pixels.width, 0) << texture.text << " cannot be decoded";
}

// A missing value also fails these checks, because number() returns NaN and every ordered
// comparison with NaN is false.
TEST_F(ParticleFilesTest, MakesAShortVisibleBurst) {
    double life = number("particleLifespan");
    // The variance spreads to both sides of the base value, so its sign does not matter. A
    // lifespan of 0.4 with variance 0.2 runs from 0.2 to 0.6 and passes both limits.
    double lifeVariance = std::abs(number("particleLifespanVariance"));
    EXPECT_GE(life - lifeVariance, 0.1) << "particles too short-lived to be seen (s)";
    EXPECT_LE(life + lifeVariance, 1.0) << "particles outlive a short trail (s)";
    // Tests the smallest possible starting size: 20 with variance 5 gives 15, well above the
    // limit.
    EXPECT_GT(number("startParticleSize") - std::abs(number("startParticleSizeVariance")), 4.0)
        << "particles start too small to be seen (px)";
    EXPECT_GT(number("maxParticles"), 0);
}

}  // namespace
