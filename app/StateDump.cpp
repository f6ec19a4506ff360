/*
 * Collects the game's parameters, item levels, stored settings, battle, screen and focus state
 * into one rapidjson document and turns it into text. Each section is a value built with the
 * document's own allocator, so the sections live no longer than the document and must be printed
 * before it goes. Sorting happens only while printing, which leaves the collectors free to add
 * members in whatever order they like. Writing to disk builds the text anew and hands it to the
 * platform's file replacement.
 */
#include "StateDump.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BattleDump.h"
#include "FocusDump.h"
#include "SceneManage/SceneManage.h"
#include "UiDump.h"
#include "core/ParamFields.h"
#include "data/ItemLevel.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/UserDefault.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;
using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Copies the bytes into the allocator, so the value stays good after s is gone. The length is
// passed along, so a zero byte inside s does not cut the text short.
rapidjson::Value text(const std::string& s, Allocator& allocator) {
    return rapidjson::Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), allocator);
}

rapidjson::Value paramSection(Allocator& allocator) {
    rapidjson::Value section(rapidjson::kObjectType);
    for (const ParamFields::Field& field : ParamFields::all()) {
        rapidjson::Value value;
        // A field carries a pointer to its variable; the bool pointer is tried first, and intValue
        // is dereferenced without a test, so a field without boolValue must have intValue set.
        if (field.boolValue) {
            value.SetBool(*field.boolValue);
        } else {
            value.SetInt(*field.intValue);
        }
        // StringRef keeps only the pointer, so field.name has to outlive the document; the value
        // itself is moved in.
        section.AddMember(rapidjson::StringRef(field.name), value, allocator);
    }
    return section;
}

rapidjson::Value itemLevelSection(Allocator& allocator) {
    rapidjson::Value section(rapidjson::kArrayType);
    for (int32_t level : ItemLevel::getLevels()) {
        section.PushBack(level, allocator);
    }
    return section;
}

rapidjson::Value settingValue(const vh::Value& stored, Allocator& allocator) {
    switch (stored.getType()) {
        case vh::Value::Type::BOOLEAN:
            return rapidjson::Value(stored.asBool());
        case vh::Value::Type::INTEGER:
            return rapidjson::Value(stored.asInt());
        case vh::Value::Type::FLOAT:
        case vh::Value::Type::DOUBLE:
            // JSON has no NaN or infinity; such a value is written as null rather than breaking the file.
            return std::isfinite(stored.asDouble()) ? rapidjson::Value(stored.asDouble())
                                                    : rapidjson::Value(rapidjson::kNullType);
        case vh::Value::Type::STRING:
            return text(stored.asString(), allocator);
        // A stored vector, map or empty value becomes null, so its key still shows up in the dump
        // although the content does not.
        case vh::Value::Type::NONE:
        case vh::Value::Type::VECTOR:
        case vh::Value::Type::MAP:
            break;
    }
    return rapidjson::Value(rapidjson::kNullType);
}

rapidjson::Value saveSection(Allocator& allocator) {
    rapidjson::Value section(rapidjson::kObjectType);
    for (const auto& [key, stored] : vh::UserDefault::getInstance()->getAllEntries()) {
        section.AddMember(text(key, allocator), settingValue(stored, allocator), allocator);
    }
    return section;
}

// Writes value with the members of every object in name order, whatever order they were added in.
void writeSorted(const rapidjson::Value& value, Writer& writer) {
    if (value.IsObject()) {
        std::vector<const rapidjson::Value::Member*> members;
        for (const auto& member : value.GetObject()) {
            members.push_back(&member);
        }
        // Sorts pointers, so the const document stays untouched. The comparison goes byte by byte:
        // "B" comes before "a", and "item10" before "item2".
        std::sort(members.begin(), members.end(), [](const auto* a, const auto* b) {
            return std::strcmp(a->name.GetString(), b->name.GetString()) < 0;
        });
        writer.StartObject();
        for (const auto* member : members) {
            writer.Key(member->name.GetString(), member->name.GetStringLength());
            writeSorted(member->value, writer);
        }
        writer.EndObject();
    } else if (value.IsArray()) {
        // Elements keep their order, since position carries meaning in an array; only objects
        // inside them are sorted.
        writer.StartArray();
        for (const auto& element : value.GetArray()) {
            writeSorted(element, writer);
        }
        writer.EndArray();
    } else {
        value.Accept(writer);
    }
}

}  // namespace

std::string StateDump::toJson() {
    rapidjson::Document dump(rapidjson::kObjectType);
    Allocator& allocator = dump.GetAllocator();
    dump.AddMember("scene", SceneManage::getInstance()->getCurrentScene(), allocator);
    dump.AddMember("param", paramSection(allocator), allocator);
    dump.AddMember("itemLevel", itemLevelSection(allocator), allocator);
    dump.AddMember("save", saveSection(allocator), allocator);
    // Null from a battle collector means there is nothing to report, and the key is then left out
    // rather than written as null. AddMember moves the value and leaves the source null, so the
    // test has to come first.
    rapidjson::Value battle = BattleDump::collect(allocator);
    if (!battle.IsNull()) {
        dump.AddMember("battle", battle, allocator);
    }
    rapidjson::Value hud = BattleDump::collectHud(allocator);
    if (!hud.IsNull()) {
        dump.AddMember("hud", hud, allocator);
    }
    rapidjson::Value end = BattleDump::collectEnd(allocator);
    if (!end.IsNull()) {
        dump.AddMember("end", end, allocator);
    }
    dump.AddMember("ui", UiDump::collect(allocator), allocator);
    dump.AddMember("focus", FocusDump::collect(allocator), allocator);
    rapidjson::StringBuffer out;
    Writer writer(out);
    writer.SetIndent(' ', 2);
    // Keeps the elements of an array on one line, so the list of levels does not take a line per
    // number.
    writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writeSorted(dump, writer);
    return std::string(out.GetString(), out.GetSize()) + "\n";
}

bool StateDump::write(const std::string& path) {
    // The result is 0 on success, otherwise an errno-style code that strerror can put into words
    // for the log.
    const int error = vh::FileUtils::replaceFile(toJson(), path);
    if (error != 0) {
        vh::logError("SHELL: dump [%s] not written (%s)", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}
