/*
 * Looks up a spell's icon and text keys in a fixed table indexed by kind id. The rows must stay in
 * SpellKind order, and a new kind needs its row here. The returned reference stays valid for the
 * whole run.
 */
#include "data/SpellLook.h"

namespace {
// By kind id; entry 0 is NONE.
const SpellLook LOOKS[] = {
    {},
    {"fallingstone_icon.jpg", "YunShiTianJiang", "YunShiTianJiangMiaoShu"},
    {"lightning_icon.jpg", "LeiJiShu", "LeiJiShuMiaoShu"},
    {"brambles_icon.jpg", "JingJiQiang", "JingJiQiangMiaoShu"},
    {"mushroom_blasticon.jpg", "BaoZhaMoGu", "BaoZhaMoGuMiaoShu"},
    {"twine_icon0.jpg", "ChanRaoShu", "ChanRaoShuMiaoShu"},
    {"lava_icon.jpg", "ZhiReYanJiang", "ZhiReYanJiangMiaoShu"},
    {"swamp_icon.jpg", "JianSuZhaoZe", "JianSuZhaoZeMiaoShu"},
    {"mushroom_lavaicon.jpg", "YanJiangMoGu", "YanJiangMoGuMiaoShu"},
    {"stonewall_icon.jpg", "ShiQiangShu", "ShiQiangShuMiaoShu"},
    {"twine_icon1.jpg", "JuDuChanRao", "JuDuChanRaoMiaoShu"},
};
}  // namespace

const SpellLook& SpellLook::of(SpellKind kind) {
    // Unchecked index: kind must be one of the enumerators, as spellKindOf guarantees for any int.
    return LOOKS[toInt(kind)];
}
