#include "menus/Cover.h"

vh::Scene* Cover::createScene() {
    return createSceneWith(new Cover(), "Cover");
}
