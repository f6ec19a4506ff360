/*
 * Holds the social texts as key and English fallback pairs, and looks one up in the settings store
 * first, then the string file, then the pair itself.
 */
#include "platform/SocialSettings.h"

#include "core/Language.h"
#include "vh/platform/UserDefault.h"

const SocialSettings::Setting SocialSettings::SHARE_TEXT = {"social_share_text", "Come to play with me!"};
const SocialSettings::Setting SocialSettings::SHARE_DESCRIPTION = {"social_share_description",
                                                                   "Get Volleyhold on Google Play."};
const SocialSettings::Setting SocialSettings::SHARE_CAPTION = {"social_share_caption", "play.google.com"};
const SocialSettings::Setting SocialSettings::SHARE_PICTURE = {
    "social_share_picture", "https://play.google.com/store/apps/details/icon?id=com.volleyhold.game"};
const SocialSettings::Setting SocialSettings::SHARE_LINK = {
    "social_share_link", "https://play.google.com/store/apps/details?id=com.volleyhold.game"};

std::string SocialSettings::get(const Setting& setting) {
    // The fallback is worked out before the store is read, because the store takes it as its
    // default. An empty string counts as no text in the string file.
    std::string shipped = Language::getInstance()->getStringByKey(setting.key);
    if (shipped.empty()) {
        shipped = setting.defaultValue;
    }
    return vh::UserDefault::getInstance()->getStringForKey(setting.key, shipped);
}
