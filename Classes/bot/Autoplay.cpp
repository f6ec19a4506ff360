/*
 * Keeps the built-in player's settings in static members shared by the whole process. The setters
 * only store a value and notify nobody, so a change counts from the next time a reader asks.
 */
#include "bot/Autoplay.h"

bool Autoplay::mEnabled = false;
bool Autoplay::mPicksSpells = false;
int Autoplay::mWantedStage = 0;
bool Autoplay::mShops = true;
Autoplay::Hand Autoplay::mHand = Autoplay::Hand::TOUCH;

void Autoplay::reset() {
    // Repeats the initial values above; a default changed there has to be changed here too.
    mEnabled = false;
    mPicksSpells = false;
    mWantedStage = 0;
    mShops = true;
    mHand = Hand::TOUCH;
}

void Autoplay::setHand(Hand hand) {
    mHand = hand;
}

Autoplay::Hand Autoplay::getHand() {
    return mHand;
}

void Autoplay::setEnabled(bool enabled) {
    mEnabled = enabled;
}

bool Autoplay::isEnabled() {
    return mEnabled;
}

void Autoplay::setPicksSpells(bool picks) {
    mPicksSpells = picks;
}

bool Autoplay::picksSpells() {
    return mPicksSpells;
}

void Autoplay::setWantedStage(int stage) {
    mWantedStage = stage;
}

int Autoplay::getWantedStage() {
    return mWantedStage;
}

void Autoplay::setShops(bool shops) {
    mShops = shops;
}

bool Autoplay::shops() {
    return mShops;
}
