/*
 * Plain storage for two floats: the factory and setters keep the values as given, without range
 * checks, and getXY returns a copy that later changes do not affect.
 */
#include "core/APoint.h"

APoint* APoint::create(float x, float y) {
    APoint* point = new APoint();
    if (!point->init(x, y)) {
        delete point;
        return nullptr;
    }
    point->autorelease();
    return point;
}

bool APoint::init(float px, float py) {
    x = px;
    y = py;
    return true;
}

float APoint::getX() const {
    return x;
}

void APoint::setX(float px) {
    x = px;
}

float APoint::getY() const {
    return y;
}

void APoint::setY(float py) {
    y = py;
}

vh::Vec2 APoint::getXY() const {
    return {x, y};
}
