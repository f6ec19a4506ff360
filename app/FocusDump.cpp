/*
 * Asks the director's focus navigator for the focused node and describes it as a small JSON
 * object, or as JSON null when there is none.
 */
#include "FocusDump.h"

#include "UiDump.h"
#include "vh/scene/Director.h"
#include "vh/scene/Node.h"
#include "vh/ui/FocusNavigator.h"

rapidjson::Value FocusDump::collect(rapidjson::Document::AllocatorType& allocator) {
    const vh::Node* focused = vh::Director::getInstance()->getFocusNavigator()->getFocused();
    if (focused == nullptr) {
        return rapidjson::Value(rapidjson::kNullType);
    }
    rapidjson::Value section(rapidjson::kObjectType);
    section.AddMember("box", UiDump::windowBoxOf(vh::ui::FocusNavigator::worldBox(focused), allocator),
                      allocator);
    const std::string& kind = focused->getFocusKind();
    // Passing the allocator makes rapidjson copy the text, so the dump does not depend on the node
    // staying alive.
    section.AddMember(
        "kind", rapidjson::Value(kind.c_str(), static_cast<rapidjson::SizeType>(kind.size()), allocator),
        allocator);
    return section;
}
