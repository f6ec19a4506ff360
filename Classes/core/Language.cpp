/*
 * Loads one string file for the device language and answers text and image-name lookups from it.
 * The parsed texts and the language value are static, so they are shared by the whole class, yet
 * they are filled by init and emptied by deleteInstance. Text lookups need an instance, while the
 * static image-name rule reads only the stored language value.
 */
#include "core/Language.h"

#include <unordered_map>

#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"

int Language::languageType = 0;
vh::ValueVector Language::txt_vec;
Language* Language::mCurrInstance = nullptr;

namespace {

// Images whose Chinese variant puts an underscore before "cn".
const std::unordered_map<std::string, std::string> kUnderscoreVariants = {
    {"combo.png", "combo_cn.png"},
    {"itembtn_up.png", "itembtn_up_cn.png"},
};

}  // namespace

Language* Language::createInstance() {
    // Must come before init: deleteInstance also clears the static texts and language, so running
    // it later would wipe what the new instance had just read.
    deleteInstance();
    mCurrInstance = new Language();
    mCurrInstance->init();
    return mCurrInstance;
}

Language* Language::getInstance() {
    return mCurrInstance != nullptr ? mCurrInstance : createInstance();
}

void Language::deleteInstance() {
    if (mCurrInstance != nullptr) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
    // The texts go with the instance that read them, as a new process has none.
    txt_vec.clear();
    languageType = 0;
}

bool Language::init() {
    vh::Application* app = vh::Application::getInstance();
    languageType = app != nullptr ? static_cast<int>(app->getCurrentLanguage()) : 0;
    const char* file = languageType == LANGUAGE_CHINESE ? "string_cn.xml" : "string.xml";
    txt_vec = vh::FileUtils::getInstance()->getValueVectorFromFile(file);
    return true;
}

std::string Language::getStringByKey(const char* key) const {
    if (key == nullptr || txt_vec.empty() || txt_vec[0].getType() != vh::Value::Type::MAP) {
        return "";
    }
    const vh::ValueMap& texts = txt_vec[0].asValueMap();
    auto found = texts.find(key);
    return found != texts.end() ? found->second.asString() : "";
}

int Language::getLanguageType() {
    return languageType;
}

std::string Language::localizedImageName(const std::string& name) {
    // Creates no instance, so until one exists the value is 0 and names come back unchanged.
    if (languageType != LANGUAGE_CHINESE) {
        return name;
    }
    auto special = kUnderscoreVariants.find(name);
    if (special != kUnderscoreVariants.end()) {
        return special->second;
    }
    // The last dot counts: "a.b.png" becomes "a.bcn.png".
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return name + "cn";
    }
    return name.substr(0, dot) + "cn" + name.substr(dot);
}
