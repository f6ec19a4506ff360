/*
 * Looks up a card text by key in the string file of the running language and falls back to the
 * caller's English when the file, its leading map or a string under the key is absent. The file is
 * fetched again on each lookup, so no state is kept here.
 */
#include "HostText.h"

#include "vh/base/Value.h"
#include "vh/platform/Application.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/LanguageType.h"

bool HostText::isChinese() {
    const vh::Application* app = vh::Application::getInstance();
    // Without an application object the answer is false, which leads to string.xml.
    return app != nullptr && app->getCurrentLanguage() == vh::LanguageType::CHINESE;
}

std::string HostText::get(const char* key, const char* english) {
    vh::FileUtils* files = vh::FileUtils::getInstance();
    const char* name = isChinese() ? "string_cn.xml" : "string.xml";
    if (!files->isFileExist(name)) {
        return english;  // a run without the game's resources: the cards' own English
    }
    const vh::ValueVector file = files->getValueVectorFromFile(name);
    if (file.empty() || file[0].getType() != vh::Value::Type::MAP) {
        return english;
    }
    const vh::ValueMap& texts = file[0].asValueMap();
    const auto found = texts.find(key);
    return found != texts.end() && found->second.getType() == vh::Value::Type::STRING
               ? found->second.asString()
               : english;
}
