// The two string files of the game, "xml/string.xml" (English, every language but Chinese) and
// "xml/string_cn.xml" (Chinese). Labels append numbers after some texts (": %d", " %d"), so
// those texts end without punctuation. Spell descriptions are shown in a small box on the spell
// cards, so they stay within about sixty characters.

#include "AssetRegistry.h"
#include "output/AssetOutput.h"
#include "strings/StringFile.h"

namespace {

// Builds the English and Chinese string files from one table in which each row holds a key and its
// two texts. At run time the registered module function walks the table once, feeding two
// StringFile objects in step, then serialises each to XML and hands the bytes to AssetOutput.
// Because both files come from the same rows, they carry the same keys in the same order. The
// table is constant and the builders are local, so the module shares no mutable state of its own
// with other modules.
struct Text {
    // Must be unique within the table: StringFile keeps both entries when a key is added twice,
    // and nothing here checks for that. Two keys may share a text, as host_cancel and
    // host_social_decline do with "Cancel".
    const char* key;
    const char* english;
    // Needs a value in every row. A row with only two strings still compiles and leaves this
    // pointer null, which must not be turned into the std::string that StringFile::add takes.
    const char* chinese;
};

// Row order is the entry order in both files, so moving a row changes their bytes. Adjacent
// literals without a comma join into one text: the two English pieces of JianWeiTuLi form a single
// value with seven line breaks, hence eight lines, and the Chinese value matches it. A comma
// between the pieces would make them separate fields. Write texts raw here, since toXml() escapes
// the XML special characters.
constexpr Text kTexts[] = {
    // battle end screen
    {"gamewin", "Victory!", "胜利！"},
    {"gamefail", "Defeat", "失败"},
    {"JiShaShouRen", "Monsters slain", "击杀兽人"},
    {"JiangLiJinBi", "Gold earned", "奖励金币"},
    {"JiangLiZuanShi", "Magic stones earned", "奖励魔石"},
    {"HuiFangTiShi", "R: save the replay of this battle", "按 R 键保存本场战斗的回放"},
    {"HuiFangYiBaoCun", "Replay saved as", "回放已保存为"},
    {"HuiFangWeiBaoCun", "The replay could not be saved", "回放未能保存"},
    {"JieTuYiBaoCun", "Screenshot saved", "截图已保存"},
    // the pause menu's legend of keys and gamepad buttons, one line each
    {"JianWeiTuLi",
     "Keys \u00b7 Gamepad\nArrows \u00b7 D-pad: move\nEnter \u00b7 A: press, shoot\nSpace \u00b7 RT: shoot\n"
     "1-5 \u00b7 LB RB X Y LT: spells\nP \u00b7 Start: pause\nEsc \u00b7 B: back\nF12: screenshot",
     "键盘 \u00b7 手柄\n方向键 \u00b7 十字键：移动\n回车 \u00b7 A：按下、射击\n空格 \u00b7 RT：射击\n"
     "1-5 \u00b7 LB RB X Y LT：法术\nP \u00b7 Start：暂停\nEsc \u00b7 B：返回\nF12：截图"},
    // wave announcements and level word
    {"DiYiBoShouRen", "Wave 1 is coming!", "第一波兽人来袭！"},
    {"DiErBoShouRen", "Wave 2 is coming!", "第二波兽人来袭！"},
    {"DiSanBoShouRen", "Final wave is coming!", "最后一波兽人来袭！"},
    {"DengJi", "Level", "关卡"},
    // world map
    {"DaBoShouRen", "Boss horde", "大批兽人"},
    {"XiaoBoShouRen", "Orc raid", "小股兽人"},
    {"GeLanXiaoZhen", "Glen Village", "格兰小镇"},
    {"LanDeCheng", "Landburg", "兰德城"},
    {"YueLiangWanZhuCheng", "Moon Bay Citadel", "月亮湾主城"},
    // spell names
    {"YunShiTianJiang", "Falling Stone", "陨石天降"},
    {"LeiJiShu", "Lightning", "雷击术"},
    {"JingJiQiang", "Brambles", "荆棘墙"},
    {"BaoZhaMoGu", "Blast Mushroom", "爆炸蘑菇"},
    {"YanJiangMoGu", "Lava Mushroom", "岩浆蘑菇"},
    {"ChanRaoShu", "Twining Vines", "缠绕术"},
    {"JuDuChanRao", "Venom Vines", "剧毒缠绕"},
    {"JianSuZhaoZe", "Swamp", "沼泽"},
    {"ZhiReYanJiang", "Lava", "炙热岩浆"},
    {"ShiQiangShu", "Stone Wall", "石墙术"},
    // spell descriptions
    {"YunShiTianJiangMiaoShu", "A flaming stone falls, hitting and burning foes around it.",
     "陨石从天而降，砸伤并灼烧周围的敌人。"},
    {"LeiJiShuMiaoShu", "Lightning hits foes in an area and stuns them, slowing them.",
     "雷电劈中范围内的敌人，使其麻痹减速。"},
    {"JingJiQiangMiaoShu", "A thorn hedge that blocks foes until they break it.",
     "荆棘墙阻挡敌人，直到被摧毁。"},
    {"BaoZhaMoGuMiaoShu", "A mine that explodes when foes walk in, burning all nearby.",
     "敌人踩中即爆炸，炸伤并灼烧周围的敌人。"},
    {"YanJiangMoGuMiaoShu", "A bigger mine that erupts in lava, badly burning foes around.",
     "威力更大的地雷，喷发岩浆灼烧周围的敌人。"},
    {"ChanRaoShuMiaoShu", "Vines seize the nearest foe, hurt it and hold it still.",
     "藤蔓缠住一个敌人，造成伤害并使其无法行动。"},
    {"JuDuChanRaoMiaoShu", "Venom vines hold a foe longer and hurt it hard.",
     "剧毒藤蔓长时间缠住敌人并造成重创。"},
    {"JianSuZhaoZeMiaoShu", "A swamp on four cells that hurts foes in it every second.",
     "四格沼泽，每秒伤害其中的敌人。"},
    {"ZhiReYanJiangMiaoShu", "Lava on two cells that burns and slows foes in it.",
     "两格岩浆，每秒灼伤其中的敌人并使其减速。"},
    {"ShiQiangShuMiaoShu", "A sturdy stone wall that blocks foes until they break it.",
     "坚固的石墙阻挡敌人，直到被摧毁。"},
    // upgrade panels
    {"XiaYiDengJi", "Next level", "下一级"},
    {"ManJi", "MAX", "满级"},
    {"YiDaZuiGaoJi", "Top level reached", "已达最高等级"},
    {"QiangLiZhiJian", "Strength Arrow", "强力之箭"},
    {"FengXingZhiJian", "Wind Arrow", "风行之箭"},
    {"ChongFengZhiJian", "Charge Arrow", "冲锋之箭"},
    {"DuYaZhiJian", "Venom Fang Arrow", "毒牙之箭"},
    {"HanBingZhiJian", "Frost Arrow", "寒冰之箭"},
    {"ShouHuZhiJian", "Guardian Arrow", "守护之箭"},
    {"ShangHai", "Damage", "伤害"},
    {"SuDu", "Speed", "速度"},
    {"JiTui", "Knock-back", "击退"},
    {"BaoJi", "Critical", "暴击"},
    {"JianSu", "Slow", "减速"},
    {"QiFaJianShu", "Arrows per shot", "齐发箭数"},
    // the desktop host's cards (purchase, sign-in, share, advertisement)
    {"host_purchase_title", "Confirm purchase", "确认购买"},
    {"host_purchase_gold_pack", "Gold pack", "金币礼包"},
    {"host_purchase_stone_pack", "Magic stone pack", "魔石礼包"},
    {"host_purchase_price", "Price", "价格"},
    {"host_purchase_gives", "You get", "获得"},
    {"host_gold", "gold", "金币"},
    {"host_stones", "magic stones", "魔石"},
    {"host_purchase_no_store", "The desktop build has no store: nothing is charged",
     "桌面版没有商店，不会扣费"},
    {"host_buy", "Buy", "购买"},
    {"host_cancel", "Cancel", "取消"},
    {"host_social_signin_title", "Sign in with Facebook", "用 Facebook 登录"},
    {"host_social_signin_asks", "Volleyhold asks for:", "箭雨守城请求以下权限："},
    {"host_social_signin_confirm", "Continue", "继续"},
    {"host_social_share_title", "Share on Facebook", "分享到 Facebook"},
    {"host_social_share_confirm", "Post", "发布"},
    {"host_social_decline", "Cancel", "取消"},
    // the share message the game posts (a "social_share_text" or "social_share_description" setting wins)
    {"social_share_text", "Come to play with me!", "来和我一起玩吧！"},
    {"social_share_description", "Get Volleyhold on Google Play.", "在 Google Play 上获取箭雨守城。"},
    {"host_ad_label", "Advertisement", "广告"},
    {"host_ad_title", "VOLLEYHOLD", "箭雨守城"},
    {"host_ad_line", "Hold the wall. Loose the arrows.", "守住城墙，万箭齐发！"},
    {"host_ad_continue", "Click or press Back to continue", "点击或按返回键继续"},
};

void generateStringFiles(AssetOutput& out) {
    StringFile english;
    StringFile chinese;
    // One pass fills both builders, so a key cannot end up in only one language. For example, the
    // gamewin row adds "Victory!" to english and "胜利！" to chinese under the same key.
    for (const Text& text : kTexts) {
        english.add(text.key, text.english);
        chinese.add(text.key, text.chinese);
    }
    // The two bare names have to differ from each other and from every other generated file,
    // because the resource index ignores folders when it looks for duplicates.
    out.writeFile("xml", "string.xml", english.toXml());
    out.writeFile("xml", "string_cn.xml", chinese.toXml());
}

}  // namespace

// Has to stay in this file: the function sits in an unnamed namespace, so no other source file can
// name it to register it.
ASSETGEN_MODULE(generateStringFiles);
