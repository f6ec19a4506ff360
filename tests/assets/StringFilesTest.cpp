// Both string files parse as property lists whose root array holds a dictionary first, with
// every key the game looks up exactly once and a non-empty text: Chinese texts in Chinese
// characters, English ones without any.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "assets/GeneratedResources.h"

namespace {

// `parsed` turns true only after the dictionary has been read through, so a file that fails to
// load and one of the wrong shape look the same to a test. When a key repeats, `byKey` holds its
// last text.
struct Texts {
    bool parsed = false;
    std::map<std::string, std::string> byKey;
    std::vector<std::string> duplicates;
};

// The dictionary that is element 0 of the root array.
Texts readStringFile(const std::string& name) {
    Texts texts;
    tinyxml2::XMLDocument doc;
    const std::string path = GeneratedResources::root() + "/xml/" + name;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        return texts;
    }
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    // A lookup without a name takes whichever element comes first, so a dictionary further down
    // the array is not searched for; the name checks below reject the file instead.
    const tinyxml2::XMLElement* root = plist ? plist->FirstChildElement() : nullptr;
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement() : nullptr;
    if (!root || std::string(root->Name()) != "array" || !dict || std::string(dict->Name()) != "dict") {
        return texts;
    }
    for (const tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // The value is whatever element follows the key. If a value is missing, that element is
        // the next key, whose name is not "string", so the text is recorded as empty.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        const std::string k = key->GetText() ? key->GetText() : "";
        // This has to run before the assignment below creates the entry. A key present three times
        // is listed twice.
        if (texts.byKey.count(k)) {
            texts.duplicates.push_back(k);
        }
        const bool isString = value && std::string(value->Name()) == "string";
        texts.byKey[k] = isString && value->GetText() ? value->GetText() : "";
    }
    texts.parsed = true;
    return texts;
}

// Code points of UTF-8 text; malformed bytes come out as 0xFFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        // The lead byte's top bits give the length: 110 for two bytes, 1110 for three, 11110 for
        // four. A continuation byte (10xxxxxx) in lead position gets 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + length > text.size()) {
            points.push_back(0xFFFD);
            // Only one byte is skipped, so decoding can pick up again at the next lead byte.
            ++i;
            continue;
        }
        // The mask drops the length bits. For E4 B8 AD it is 0x0F, leaving 4; the two following
        // bytes add six bits each, giving 0x138 and then 0x4E2D.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Chinese punctuation such as U+3002 lies outside this range, so a text made only of punctuation
// does not count as Chinese.
bool isCjk(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

int cjkCount(const std::string& text) {
    int count = 0;
    for (char32_t c : codePoints(text)) {
        count += isCjk(c) ? 1 : 0;
    }
    return count;
}

std::vector<std::string> expectedKeys() {
    std::vector<std::string> keys;
    for (const auto& cells : GeneratedResources::readList("strings.tsv")) {
        if (!cells.empty()) {
            keys.push_back(cells[0]);
        }
    }
    return keys;
}

struct LanguageCase {
    const char* file;
    bool chinese;
};

// Names a case in test output.
void PrintTo(const LanguageCase& language, std::ostream* out) {
    *out << language.file;
}

class StringFilesTest : public ::testing::TestWithParam<LanguageCase> {
  protected:
    void SetUp() override { texts = readStringFile(GetParam().file); }
    Texts texts;
};

TEST_P(StringFilesTest, IsARootArrayWhoseFirstElementIsADictionaryOfUniqueKeys) {
    ASSERT_TRUE(texts.parsed) << GetParam().file << " does not parse as array-then-dict";
    // The message is evaluated only when the check fails, so `front()` is not called on an empty
    // vector.
    EXPECT_TRUE(texts.duplicates.empty()) << "first duplicate: " << texts.duplicates.front();
}

TEST_P(StringFilesTest, HoldsEveryKeyTheGameLooksUpWithATextInItsLanguage) {
    ASSERT_TRUE(texts.parsed);
    const std::vector<std::string> keys = expectedKeys();
    // Without a minimum, an empty or shortened key list would let the loop below pass while
    // checking little or nothing.
    ASSERT_GE(keys.size(), 47u);
    for (const std::string& key : keys) {
        auto it = texts.byKey.find(key);
        // This must be fatal because the iterator is dereferenced next.
        ASSERT_NE(it, texts.byKey.end()) << GetParam().file << " lacks " << key;
        EXPECT_FALSE(it->second.empty()) << key;
        for (char32_t c : codePoints(it->second)) {
            EXPECT_NE(c, char32_t(0xFFFD)) << key << " is not valid UTF-8";
        }
        if (GetParam().chinese) {
            EXPECT_GT(cjkCount(it->second), 0) << key << ": \"" << it->second << "\"";
        } else {
            EXPECT_EQ(cjkCount(it->second), 0) << key << ": \"" << it->second << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StringFilesTest,
                         ::testing::Values(LanguageCase{"string.xml", false},
                                           LanguageCase{"string_cn.xml", true}),
                         [](const auto& info) {
                             return std::string(info.param.chinese ? "Chinese" : "English");
                         });

TEST(StringFilesPair, BothLanguagesHoldTheSameKeys) {
    const Texts english = readStringFile("string.xml");
    const Texts chinese = readStringFile("string_cn.xml");
    ASSERT_TRUE(english.parsed && chinese.parsed);
    for (const auto& [key, text] : english.byKey) {
        EXPECT_EQ(chinese.byKey.count(key), 1u) << key << " only in string.xml";
    }
    // Together with the loop, equal sizes prove equal key sets: an extra Chinese key would make
    // that map larger.
    EXPECT_EQ(english.byKey.size(), chinese.byKey.size());
}

TEST(StringFilesPair, SpellDescriptionsDifferFromTheirNames) {
    const Texts english = readStringFile("string.xml");
    ASSERT_TRUE(english.parsed);
    int descriptions = 0;
    for (const auto& [key, text] : english.byKey) {
        const size_t at = key.rfind("MiaoShu");
        // 7 is the length of the suffix, so a key with "MiaoShu" anywhere but at its end is
        // skipped.
        if (at == std::string::npos || at + 7 != key.size()) {
            continue;
        }
        ++descriptions;
        const std::string nameKey = key.substr(0, at);
        // Stops the test before `at()` would throw for a missing name.
        ASSERT_EQ(english.byKey.count(nameKey), 1u) << key << " describes a spell without a name";
        EXPECT_NE(text, english.byKey.at(nameKey)) << key;
        EXPECT_GT(text.size(), english.byKey.at(nameKey).size()) << key << " says too little";
    }
    // The exact count keeps the test from passing when no key carries the suffix.
    EXPECT_EQ(descriptions, 10);
}

}  // namespace
