#pragma once

#include <map>
#include <set>
#include <string>

#include "vh/base/Value.h"

namespace vh {
class ParticleSystemQuad;
}

// Parsed particle descriptions (property-list dictionaries) kept by name, so that particle effects
// can be built again and again without reading the file. A description is named by its file name
// without ".plist": "game_item.plist" and "game_item" address the same one. Singleton, deleted at
// program exit; main thread only.
class ParticleManager {
  public:
    // The instance, created first when there is none.
    static ParticleManager* getInstance();
    // Destroys the instance and its descriptions; harmless when there is none.
    static void deleteInstance();

    // Reads the property list `fileName` and keeps it; a name already kept keeps its first dictionary.
    void AddPlistData(const std::string& fileName);
    // A copy of the description of `fileName`; an empty dictionary when it was never added.
    vh::ValueMap GetPlistData(const std::string& fileName) const;
    // A new particle system (auto-released) built from the description of `fileName`, or null when it
    // has none or a damaged one. The first failure of a name logs one error line ("PARTICLE: ..."); later
    // calls answer null without building or logging again, so a broken file costs one line, not one per
    // effect.
    vh::ParticleSystemQuad* createParticles(const std::string& fileName);

  private:
    // Deletes the instance when the program exits.
    class Garbo {
      public:
        ~Garbo();
    };

    ParticleManager() = default;
    // `fileName` without its first ".plist".
    static std::string keyOf(const std::string& fileName);

    std::map<std::string, vh::ValueMap> plistData;
    std::set<std::string> unusable;  // keys whose description gave no particle system

    static ParticleManager* mInstance;  // owning
    static Garbo mGarbo;
};
