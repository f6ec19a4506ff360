#pragma once

#include <gtest/gtest.h>

#include "data/GeneratedResources.h"
#include "vh/base/AutoreleasePool.h"

// The singleton contract every design-data table keeps: createInstance replaces an existing
// instance (releasing the old one), getInstance creates lazily, deleteInstance clears.
// Instantiated once per table class in that class's test file; tables with frame lists build them
// from the generated resources, as in the game.
template <typename Table>
class DesignSingletonContract : public GeneratedResources {
  protected:
    void TearDown() override {
        Table::deleteInstance();
        GeneratedResources::TearDown();
    }
};

TYPED_TEST_SUITE_P(DesignSingletonContract);

TYPED_TEST_P(DesignSingletonContract, CreateTwiceKeepsOneInstanceAndReleasesTheOld) {
    ASSERT_TRUE(TypeParam::createInstance());
    TypeParam* first = TypeParam::getInstance();
    first->retain();  // keep it alive to see whether the table let go of it

    ASSERT_TRUE(TypeParam::createInstance());
    TypeParam* second = TypeParam::getInstance();

    EXPECT_NE(first, second);
    EXPECT_EQ(second, TypeParam::getInstance());
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the replaced instance is still owned by someone";
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
}

TYPED_TEST_P(DesignSingletonContract, GetInstanceCreatesLazilyAndDeleteClears) {
    TypeParam::deleteInstance();
    TypeParam* created = TypeParam::getInstance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created, TypeParam::getInstance());

    created->retain();
    TypeParam::deleteInstance();
    EXPECT_EQ(created->getReferenceCount(), 1u) << "deleteInstance did not release the instance";
    EXPECT_NE(TypeParam::getInstance(), created);
    created->release();
}

REGISTER_TYPED_TEST_SUITE_P(DesignSingletonContract, CreateTwiceKeepsOneInstanceAndReleasesTheOld,
                            GetInstanceCreatesLazilyAndDeleteClears);
