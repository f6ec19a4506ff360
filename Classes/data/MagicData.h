#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/SpellTable.h"
#include "vh/base/Ref.h"

namespace vh {
class SpriteFrame;
}
class SigMagic;

// The spell kinds' design records: one SigMagic per row of the spell table (its pairs and its loaded
// frames), plus the three status-effect frame lists every monster copies.
// Built once before the first battle, read-only afterwards, except that a record's frames are loaded
// the first time `loadFrames` asks for them: only the spells a player equips read their sheets. Upgrade
// levels are not stored here: readers combine a record's pairs with the current ItemLevel entry when they
// need a value.
class MagicData : public vh::Ref {
  public:
    // Replaces any existing instance with a new, initialised one; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static MagicData* getInstance();
    // Destroys the instance (if any), releasing the records and through them every frame.
    static void deleteInstance();

    // Builds the status-effect lists, then one record per spell kind without its frames; always true (a
    // missing image leaves a null frame and a log line).
    bool init();
    // The record of `kind` (plain link, owned by this table); null for NONE. Its frame lists are empty
    // until `loadFrames` of the kind.
    SigMagic* getMagicData(SpellKind kind) const;
    // The record of `kind` with its frames, loading them now if they were not (a missing image leaves a
    // null frame and a log line); null for NONE.
    SigMagic* loadFrames(SpellKind kind);
    // True when the frames of `kind` are loaded.
    bool hasFrames(SpellKind kind) const;
    // The image names of the frames of `kind`, in list order; empty for NONE. Reads no picture.
    static std::vector<std::string> imageNamesOf(SpellKind kind);

    ~MagicData() override;

    // Status-effect lists, each frame retained by this table; monsters copy them as plain links.
    std::vector<vh::SpriteFrame*> shockFrames;  // "shocked_001.png" .. "shocked_004.png"
    std::vector<vh::SpriteFrame*> burnFrames;   // "burn_01.png" .. "burn_10.png"
    std::vector<vh::SpriteFrame*> hitFrames;    // "beAttack0.png" .. "beAttack4.png"

  private:
    MagicData() = default;
    // Fills the three status-effect frame lists.
    void burnImgInit();
    // A new record with `row`'s pairs, holding one reference for the entry it fills.
    static SigMagic* buildRecord(const SpellRow& row);

    static MagicData* itemParamInstance;  // owning: the singleton's one reference, null when there is none

    std::array<SigMagic*, SPELL_KIND_COUNT> records{};  // by kind id - 1; each owning one reference
    std::array<bool, SPELL_KIND_COUNT> framesLoaded{};  // by kind id - 1
};
