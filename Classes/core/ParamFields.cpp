/*
 * Links names to the static members of Param through one table of pointers, which lookup,
 * assignment and reset all walk or use. Assignment sends gold through the save store, whereas the
 * reset writes straight to the members and leaves the store alone.
 */
#include "core/ParamFields.h"

#include "core/GameSaveManage.h"
#include "core/Param.h"

const std::vector<ParamFields::Field>& ParamFields::all() {
    // Built on the first call and kept until exit, so references and Field pointers handed out
    // stay valid. A member added to Param needs a row here, or find and resetAll will miss it.
    static const std::vector<Field> fields = {
        {"stage", &Param::stage, nullptr},
        {"playstage", &Param::playstage, nullptr},
        {"gold", &Param::gold, nullptr},
        {"stone", &Param::stone, nullptr},
        {"costCoin", &Param::costCoin, nullptr},
        {"costStone", &Param::costStone, nullptr},
        {"totalKills", &Param::totalKills, nullptr},
        {"stagekills", &Param::stagekills, nullptr},
        {"isWin", nullptr, &Param::isWin},
        {"isGameEnd", nullptr, &Param::isGameEnd},
        {"lifePercent", &Param::lifePercent, nullptr},
        {"comboNums", &Param::comboNums, nullptr},
        {"comboPreTime", &Param::comboPreTime, nullptr},
        {"totalSectionPoint", &Param::totalSectionPoint, nullptr},
        {"missonPause", nullptr, &Param::missonPause},
        {"missonTotalTime", &Param::missonTotalTime, nullptr},
        {"fatalBlow_rate", &Param::fatalBlow_rate, nullptr},
        {"multi_power", &Param::multi_power, nullptr},
        {"powerShot_dis", &Param::powerShot_dis, nullptr},
        {"atkSpd_decRate", &Param::atkSpd_decRate, nullptr},
        {"isFirstRunMaingame", nullptr, &Param::isFirstRunMaingame},
    };
    return fields;
}

void ParamFields::resetAll() {
    for (const Field& field : all()) {
        // Relies on each row having exactly one pointer; a row with neither would write through
        // null.
        if (field.boolValue) {
            *field.boolValue = false;
        } else {
            *field.intValue = 0;
        }
    }
}

const ParamFields::Field* ParamFields::find(const std::string& name) {
    for (const Field& field : all()) {
        // Compares the text, case included, not the pointers.
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

void ParamFields::set(const Field& field, const vh::Value& value) {
    if (field.boolValue != nullptr) {
        *field.boolValue = value.asBool();
    } else if (field.intValue == &Param::gold) {
        // Writing through the pointer instead would leave the stored gold different from its
        // mirror.
        GameSaveManage::getInstance()->setGold(value.asInt());
    } else {
        *field.intValue = value.asInt();
    }
}
