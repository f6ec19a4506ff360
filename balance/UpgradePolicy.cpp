/*
 * Answers the campaign's gold questions from plain data: the gold methods parse a dump afresh on
 * each call and return 0 when fields are missing or mistyped, while the replay choice looks only
 * at battle rows.
 */
#include "UpgradePolicy.h"

#include <rapidjson/document.h>

#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "data/StageRules.h"
#include "menus/WeaponItem.h"

namespace {

constexpr int THREE_STARS = 3;

rapidjson::Document parse(const std::string& dump) {
    rapidjson::Document document;
    // Malformed text leaves the document null, so the callers' IsObject checks catch parse errors
    // too.
    document.Parse(dump.c_str());
    return document;
}

}  // namespace

int UpgradePolicy::goldWanted(const std::string& dump) {
    rapidjson::Document document = parse(dump);
    if (!document.IsObject() || !document.HasMember("itemLevel") || !document["itemLevel"].IsArray() ||
        document["itemLevel"].Size() != ItemLevel::ITEM_COUNT) {
        return 0;
    }
    const auto& levels = document["itemLevel"].GetArray();
    auto at = [&](int index) { return levels[index].IsInt() ? levels[index].GetInt() : 0; };
    const ArrowData* table = ArrowData::getInstance();
    const int strength = at(ItemLevel::STRENGTH);
    int cheapest = 0;
    for (int kind = 0; kind < ArrowData::KIND_COUNT; ++kind) {
        const int level = at(ItemLevel::FIRST_ARROW_LEVEL + kind);
        // The range tests come first, so the table is never asked for a level above MAX_LEVEL.
        if (at(ItemLevel::FIRST_ARROW_LOCK + kind) <= 0 || level < 0 || level >= WeaponItem::MAX_LEVEL ||
            table->getAbility(kind, level + 1, ArrowData::STRENGTH) < strength) {
            continue;
        }
        const int cost = table->getCost(kind, level);
        // Since 0 means nothing found yet, prices of 0 or less are passed over.
        if (cost > 0 && (cheapest == 0 || cost < cheapest)) {
            cheapest = cost;
        }
    }
    return cheapest;
}

int UpgradePolicy::gold(const std::string& dump) {
    rapidjson::Document document = parse(dump);
    if (!document.IsObject() || !document.HasMember("param") || !document["param"].IsObject() ||
        !document["param"].HasMember("gold") || !document["param"]["gold"].IsInt()) {
        return 0;
    }
    return document["param"]["gold"].GetInt();
}

int UpgradePolicy::replayStage(const std::vector<CampaignRow>& rows, int stuck) {
    const int boss = StageRules::bossStageAtOrBefore(stuck - 1);
    const CampaignRow* latest = nullptr;
    for (const CampaignRow& row : rows) {
        // The last matching row counts, so a later loss cancels an earlier three-star win.
        latest = row.stage == boss ? &row : latest;
    }
    if (boss > 0 && latest != nullptr && latest->won && latest->stars == THREE_STARS) {
        return boss;
    }
    // Stuck at 25 with boss stage 20 not qualifying, this gives 24; stuck at 1, it gives 0.
    return stuck - 1;
}
