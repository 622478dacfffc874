/*
 * Checks how SingletonBehaviour settles on one instance: the first component to register keeps the
 * role, and a later one is removed together with its object. While nothing is registered,
 * instance() searches the scene. Registration happens on waking, which a ConstructionScope holds
 * back, and removals are checked after a frame has run.
 */
#include "Scripts/System/SingletonBehaviour.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "tests/engine/core/EngineFixture.h"

using namespace Tessel::Scripts::System;
using engine::GameObject;

namespace
{
class Service : public SingletonBehaviour<Service>
{
};
class Other : public SingletonBehaviour<Other>
{
};

using SingletonTest = EngineFixture;
} // namespace

TEST_F(SingletonTest, TheFirstToRegisterWinsAndALaterDuplicateRemovesItsObject)
{
    auto* first = GameObject::Create("first")->AddComponent<Service>();
    // Held weakly, since a raw pointer would dangle once the duplicate is destroyed.
    engine::WeakRef<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Service>();
    Frames(1);
    EXPECT_FALSE(second) << "the duplicate's whole object is gone";
    EXPECT_EQ(Service::instance(), first);
}

TEST_F(SingletonTest, InstanceSearchesTheSceneBeforeRegistrationAndAfterDestruction)
{
    EXPECT_EQ(Other::instance(), nullptr);
    Other* a = nullptr;
    Other* b = nullptr;
    {
        engine::ConstructionScope building; // not awake yet: nothing registered
        a = GameObject::Create("a")->AddComponent<Other>();
        b = GameObject::Create("b")->AddComponent<Other>();
        EXPECT_EQ(Other::instance(), a) << "the first active one in the scene";
    }
    // The scope has ended, so both wake: a registers and b becomes the duplicate.
    Frames(1);
    EXPECT_EQ(Other::instance(), a);
    engine::Object::Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(Other::instance(), nullptr) << "b removed itself as a duplicate when it woke";
    (void)b;
}
