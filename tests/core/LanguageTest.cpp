/*
 * Checks that Language picks a string file and image names to suit the device language. Chinese
 * gets its own file and image variants, and the other languages tried here share the defaults. The
 * device language is set before an instance is created, and that instance then answers the
 * lookups. A key or file that cannot be used gives empty text instead of an error, which the tests
 * show with damaged files as well as missing keys.
 */
#include "core/Language.h"
#include "support/GameFixture.h"

namespace {

// Builds a property list whose root is an array of two dictionaries. The second exists to show
// that its keys are not found. The text goes in without escaping, so it must not contain XML
// markup.
std::string stringFile(const std::string& winText) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><array><dict>\n"
           "<key>gamewin</key><string>" +
           winText +
           "</string>\n"
           "<key>DengJi</key><string>Lv.</string>\n"
           "</dict><dict><key>ignored</key><string>second</string></dict></array></plist>\n";
}

class LanguageTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        writeResource("xml/string.xml", stringFile("Victory"));
        writeResource("xml/string_cn.xml", stringFile("胜利"));
    }

    static Language* languageFor(vh::LanguageType device) {
        // Has to come before createInstance(), since the string file is chosen for the language
        // set at that moment.
        vh::Application::getInstance()->setCurrentLanguage(device);
        return Language::createInstance();
    }
};

TEST_F(LanguageTest, TheDeviceLanguageChoosesTheStringFile) {
    const std::pair<vh::LanguageType, const char*> cases[] = {
        {vh::LanguageType::ENGLISH, "Victory"},
        {vh::LanguageType::CHINESE, "胜利"},
        {vh::LanguageType::JAPANESE, "Victory"},
        {vh::LanguageType::FRENCH, "Victory"},
    };
    for (const auto& [device, text] : cases) {
        Language* language = languageFor(device);
        EXPECT_EQ(language->getStringByKey("gamewin"), text) << "language " << static_cast<int>(device);
        // Gives the device's own language even where the texts come from the default file, as for
        // Japanese and French.
        EXPECT_EQ(Language::getLanguageType(), static_cast<int>(device));
    }
}

TEST_F(LanguageTest, AMissingKeyGivesAnEmptyText) {
    Language* language = languageFor(vh::LanguageType::ENGLISH);
    EXPECT_EQ(language->getStringByKey("DengJi"), "Lv.");
    EXPECT_EQ(language->getStringByKey("ignored"), "") << "only the first dictionary holds texts";
    EXPECT_EQ(language->getStringByKey("NoSuchKey"), "");
}

TEST_F(LanguageTest, AnUnusableStringFileGivesEmptyTexts) {
    // Each file fails at a different step: not there, a root that is no array, a first element
    // that is no dictionary, no element at all, and text that does not parse. A null content means
    // that no file is written.
    const std::pair<const char*, const char*> files[] = {
        {"missing", nullptr},
        {"root is a dictionary", "<plist><dict><key>gamewin</key><string>x</string></dict></plist>"},
        {"string first", "<plist><array><string>gamewin</string><dict/></array></plist>"},
        {"empty array", "<plist><array/></plist>"},
        {"not xml", "gamewin = Victory"},
    };
    for (const auto& [what, content] : files) {
        // SetUp() and the earlier cases leave a file behind, which would otherwise be read in the
        // "missing" case.
        std::filesystem::remove(resourceRoot() + "/xml/string.xml");
        if (content != nullptr) {
            writeResource("xml/string.xml", content);
        }
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);  // forget cached lookups
        Language* language = languageFor(vh::LanguageType::ENGLISH);
        EXPECT_EQ(language->getStringByKey("gamewin"), "") << what;
    }
}

TEST_F(LanguageTest, ChineseUsesTheImageVariants) {
    languageFor(vh::LanguageType::CHINESE);
    // The suffix goes before the last dot, so "title.bg.jpg" becomes "title.bgcn.jpg". Most names
    // take "cn", but the combo and item button images take "_cn".
    const std::pair<const char*, const char*> cases[] = {
        {"coverlogo.png", "coverlogocn.png"},    {"startbtn_down.png", "startbtn_downcn.png"},
        {"upgrade_up.png", "upgrade_upcn.png"},  {"combo.png", "combo_cn.png"},
        {"itembtn_up.png", "itembtn_up_cn.png"}, {"title.bg.jpg", "title.bgcn.jpg"},
    };
    for (const auto& [name, variant] : cases) {
        EXPECT_EQ(Language::localizedImageName(name), variant);
    }
}

TEST_F(LanguageTest, OtherLanguagesUseTheDefaultImages) {
    for (vh::LanguageType device : {vh::LanguageType::ENGLISH, vh::LanguageType::KOREAN}) {
        languageFor(device);
        // Names come back unchanged, including those that have a special suffix in Chinese.
        EXPECT_EQ(Language::localizedImageName("coverlogo.png"), "coverlogo.png");
        EXPECT_EQ(Language::localizedImageName("combo.png"), "combo.png");
    }
}

TEST_F(LanguageTest, TheGeneratedStringFilesHoldTheGameKeys) {
    // These files come from a build step, so without them the test is skipped and does not fail.
    if (!useGeneratedResources()) {
        GTEST_SKIP() << "generated resources not built";
    }
    for (vh::LanguageType device : {vh::LanguageType::ENGLISH, vh::LanguageType::CHINESE}) {
        Language* language = languageFor(device);
        // Only checks that each key has some text in both languages, so the wording can change
        // freely.
        for (const char* key : {"gamewin", "gamefail", "DengJi", "ShiQiangShuMiaoShu", "QiFaJianShu"}) {
            EXPECT_NE(language->getStringByKey(key), "")
                << key << " in language " << static_cast<int>(device);
        }
    }
}

}  // namespace
