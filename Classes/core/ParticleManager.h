#pragma once

#include <map>
#include <string>

#include "vh/base/Value.h"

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

    static ParticleManager* mInstance;  // owning
    static Garbo mGarbo;
};
