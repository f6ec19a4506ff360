#include "menus/Research.h"

vh::Scene* Research::createScene() {
    return createSceneWith(new Research(), "Research");
}
